// The text form of the default configuration (data/config/) and its translation into a CfgStore.
//
// The files are described at their tops; in short: categories.txt, configuration.txt and the
// element, attribute, value and entity files, each a list of line records with "key=value"
// fields. generated/*-elements.txt and the like come from npm packages and are read before the
// hand-written file of their area, which amends them.
//
// Reading collects every mistake with its file and line instead of stopping at the first, so one
// run shows all of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {
class CfgStore;
}

namespace vtl::mkconfig {

struct Where {
    std::string file;
    int line = 0;
};

struct SourceError {
    Where where;
    std::string message;
    // "file:line: message", or the message alone when no place is known.
    std::string text() const;
};

using Errors = std::vector<SourceError>;

// ---- The records of one file

// A field of a record: a bare word (no value), or key=value with the comma-separated parts.
struct Field {
    std::string key;
    bool hasValue = false;
    std::vector<std::string> values;
};

struct Record {
    Where where;
    // A "[...]" line.
    bool section = false;
    std::vector<Field> fields;
};

// Splits a file's text into records: a record starts at a line that does not begin with white
// space and takes in the lines below it that do. Blank lines and comments are passed over.
std::vector<Record> splitRecords(std::string_view text, const std::string &file, Errors &errors);

// ---- What the files describe

struct CategorySource {
    Where where;
    int32_t id = -1;
    std::string key;
    std::string name;
    bool active = true;
    std::string family;
    std::string globals;
    std::string obsolete;
};

// A name that a record refers to, with the record's place.
struct NameRef {
    std::string name;
    Where where;
};

struct ElementSource {
    Where where;
    std::string name;
    // The category of the section the element was described in.
    std::string category;
    // 0 required, 1 optional, 2 none; -1 unset.
    int end = -1;
    bool raw = false;
    bool obsolete = false;
    bool drop = false;
    std::vector<NameRef> in;
    std::vector<NameRef> notIn;
    std::vector<NameRef> attributes;
    // Programs run at the start tag, at the end tag, and when the element is used (its message
    // program); the programs of several records are joined in reading order.
    std::string startProgram;
    std::string endProgram;
    std::string messageProgram;
};

// What one record says about an attribute; fields left out come from the next record in turn.
struct AttributeFields {
    Where where;
    std::optional<std::string> category;
    std::optional<std::vector<std::string>> values;
    bool obsolete = false;
    bool required = false;
    bool recommended = false;
    // The attribute program, and the programs run when the attribute is used (its message) and
    // when its value does not validate. The programs of the records that describe one attribute
    // are joined, the most general first.
    std::string program;
    std::string messageProgram;
    std::string invalidValueProgram;
};

struct AttributeSource {
    Where where;
    std::string family;
    std::string name;
    // Elements or group keys; empty: every element of the family.
    std::vector<std::string> forTargets;
    AttributeFields fields;
};

struct GroupMember {
    Where where;
    std::string name;
    AttributeFields fields;
};

struct GroupSource {
    Where where;
    std::string key;
    std::string category;
    std::string family;
    std::optional<std::vector<std::string>> values;
    // A program that every member runs, before the members' own.
    std::string program;
    std::vector<GroupMember> members;
};

struct ValueSource {
    Where where;
    std::string name;
    std::optional<int32_t> id;
    std::optional<int32_t> type;
    std::optional<std::string> category;
    std::optional<int32_t> quote;
    std::optional<int32_t> caseRule;
    // Run when an attribute's value matches this one.
    std::string program;
};

struct EntitySource {
    Where where;
    std::string name;
    std::string category;
};

// Program kinds of configuration.txt, by configuration string index.
struct ProgramSource {
    Where where;
    int stringIndex = -1;
    std::string text;
};

struct ConfigSource {
    std::string notes;
    std::string version;
    std::vector<ProgramSource> programs;
    std::vector<CategorySource> categories;
    // In reading order, one per name and category; later records amend earlier ones.
    std::vector<ElementSource> elements;
    std::vector<AttributeSource> attributes;
    // The "*" values of each family.
    std::map<std::string, std::vector<std::string>> familyDefaults;
    std::vector<GroupSource> groups;
    std::vector<ValueSource> values;
    std::vector<EntitySource> entities;
};

// Reads every file of the folder. False when anything was wrong; the errors say what.
bool readConfigSource(const std::filesystem::path &folder, ConfigSource &source, Errors &errors);

// The same for texts in memory (the tests' way in): file name -> text, the names as in the
// folder ("categories.txt", "generated/html-elements.txt"). Program files are looked up there too.
bool readConfigSourceTexts(const std::map<std::string, std::string> &texts, ConfigSource &source, Errors &errors);

// ---- The store

// Fills an empty store: the built-in entries first, then everything the source describes. False
// when the source contradicts itself; the store is then incomplete.
bool buildConfigStore(const ConfigSource &source, CfgStore &store, Errors &errors);

// Orders category IDs by their position in the store being built (the flag list's order).
int compareBuildCategoryIds(int32_t a, int32_t b);

} // namespace vtl::mkconfig
