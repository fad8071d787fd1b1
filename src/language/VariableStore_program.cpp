// The shared reference of program values. The one place that makes and releases the program
// stores held by values.
#include "language/QzProgramStore.h"
#include "language/VariableBodies.h"

#include <memory>

namespace vtl {

class ProgramReference {
public:
    // std::shared_ptr keeps the owner and weak counts with atomic operations.
    std::shared_ptr<QzProgramStore> program;
};

namespace {

void releaseProgramStore(QzProgramStore *program) noexcept
{
    try {
        program->clear(0);
    } catch (...) {
        // The store is freed whatever its clearing reported.
    }
    delete program;
}

} // namespace

ProgramReference *newProgramReference(bool withProgram)
{
    auto reference = std::make_unique<ProgramReference>();
    if (withProgram) {
        auto *program = new QzProgramStore();
        reference->program = std::shared_ptr<QzProgramStore>(program, releaseProgramStore);
    }
    return reference.release();
}

ProgramReference *shareProgramReference(const ProgramReference *reference)
{
    auto copy = std::make_unique<ProgramReference>();
    if (reference)
        copy->program = reference->program;
    return copy.release();
}

void freeProgramReference(ProgramReference *reference) noexcept
{
    delete reference;
}

QzProgramStore *programOf(const ProgramReference *reference) noexcept
{
    return reference ? reference->program.get() : nullptr;
}

long programOwnerCount(const ProgramReference *reference) noexcept
{
    return reference ? reference->program.use_count() : 0;
}

} // namespace vtl
