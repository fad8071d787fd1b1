// The bodies of location and program values, kept apart so that the value code needs neither
// the located string nor the program store.
#pragma once

namespace vtl {

class QzProgramStore;
class ProgramReference;
struct LocationRecord;

// A location of -1, -1, -1.
LocationRecord *newLocationBody();
void freeLocationBody(LocationRecord *location) noexcept;
void copyLocation(LocationRecord &target, const LocationRecord &source) noexcept;
bool equalLocations(const LocationRecord &a, const LocationRecord &b) noexcept;

// A shared reference; with `withProgram` it owns a new empty program store, otherwise none.
ProgramReference *newProgramReference(bool withProgram);
// A new owner of the same program.
ProgramReference *shareProgramReference(const ProgramReference *reference);
// Gives up one owner; the program is cleared and freed with its last owner.
void freeProgramReference(ProgramReference *reference) noexcept;
QzProgramStore *programOf(const ProgramReference *reference) noexcept;
// The number of values holding the program (0 without one), for tests and diagnostics.
long programOwnerCount(const ProgramReference *reference) noexcept;

} // namespace vtl
