// Reading the files of the configuration source into a ConfigSource.
#include "ConfigSource.h"

#include "core/Utf.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace vtl::mkconfig {

namespace fs = std::filesystem;

namespace {

using FileText = std::function<const std::string *(const std::string &name)>;

// Names are compared as plain text relative to the source folder and with forward slashes, so both
// public entry points have to supply them in that form.
constexpr const char *kGeneratedFolder = "generated/";

// Generated files of the area first, in name order, then the hand-written ones that amend them:
// "<topic>-<area>.txt" in name order, and last "<area>.txt".
std::vector<std::string> areaFiles(const std::vector<std::string> &names, const std::string &area)
{
    // For the area "elements" the suffix is "-elements.txt". The hyphen keeps "elements.txt"
    // itself out of the match, because that file is added separately at the end.
    const std::string suffix = "-" + area + ".txt";
    auto ofArea = [&](const std::string &name) {
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    std::vector<std::string> generated, written;
    for (const std::string &name : names) {
        if (!ofArea(name))
            continue;
        // "generated/html-elements.txt" goes to the first list and "my-elements.txt" to the
        // second. A matching name in any other folder is left out of both.
        if (name.rfind(kGeneratedFolder, 0) == 0)
            generated.push_back(name);
        else if (name.find('/') == std::string::npos)
            written.push_back(name);
    }
    // The two lists are sorted apart and then joined. A single sort would mix the folders by
    // spelling and could put an amending file before the records it amends.
    std::sort(generated.begin(), generated.end());
    std::sort(written.begin(), written.end());
    generated.insert(generated.end(), written.begin(), written.end());
    // The plain area file goes last, after sorting, so that its records have the final say where a
    // later record overrides an earlier one.
    if (std::find(names.begin(), names.end(), area + ".txt") != names.end())
        generated.push_back(area + ".txt");
    return generated;
}

// Topic files of user functions, "programs/<topic>-functions.zava", in name order: they join the
// functions program after the file that configuration.txt names, so a topic brings its own event
// hooks without editing a shared file.
constexpr const char *kProgramsFolder = "programs/";
// The ending is part of the contract for file names: a program file in the folder without it is
// read when a setting or an "@" value names it, but is not joined by itself.
constexpr const char *kTopicFunctionsEnd = "-functions.zava";

std::vector<std::string> topicFunctionFiles(const std::vector<std::string> &names)
{
    const std::string prefix = kProgramsFolder, suffix = kTopicFunctionsEnd;
    std::vector<std::string> files;
    for (const std::string &name : names) {
        // The strict size test demands a topic of at least one character, so
        // "programs/-functions.zava" does not count. The search for another slash after the prefix
        // rejects files in deeper folders.
        if (name.size() > prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            name.find('/', prefix.size()) == std::string::npos)
            files.push_back(name);
    }
    // The order decides how the texts follow each other in the joined program, so it must not
    // depend on how the folder was listed.
    std::sort(files.begin(), files.end());
    return files;
}

// The names of the functions a program text defines: lines that begin with "function NAME(".
std::set<std::string> definedFunctions(const std::string &text)
{
    // The text is scanned line by line, without parsing the language. Blanks before "function" are
    // allowed, and the name is the run of letters, digits and underscores after it, so "  function
    // onStart(x)" gives "onStart".
    std::set<std::string> names;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        size_t i = text.find_first_not_of(" \t", at);
        // On a blank line the search stops at the line break or finds nothing. Both results are
        // not below the line's end, so the comparison is skipped.
        if (i < end && text.compare(i, 9, "function ") == 0) {
            i = text.find_first_not_of(" \t", i + 9);
            size_t j = i;
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold for bytes outside ASCII.
            while (j < end && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            if (j > i)
                names.insert(text.substr(i, j - i));
        }
        at = end + 1;
    }
    return names;
}

// The whole text has to be one decimal int32_t. "12" and "-3" pass; "12a", "+5", " 5", an empty
// text and a number out of range give nullopt. The sign is left for the caller to judge.
std::optional<int32_t> parseNumber(const std::string &text)
{
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Turns the records of each file into entries of the ConfigSource. Mistakes are added to the error
// list and reading goes on, so one run can report many of them. The element and group indexes last
// as long as the reader, which lets a later file amend what an earlier one described; the section
// state is reset at the start of each file that uses it. Source and error list are held by
// reference and must outlive the reader.
class Reader {
public:
    Reader(ConfigSource &source, Errors &errors, FileText fileText)
        : source_(source), errors_(errors), fileText_(std::move(fileText))
    {
    }

    // Fetches the text, splits it into records and hands them to the given area method. Syntax
    // errors are already recorded by the split, and the area method still gets the records that
    // were readable.
    void readFile(const std::string &name, bool required, void (Reader::*area)(const std::vector<Record> &))
    {
        const std::string *text = fileText_(name);
        if (!text) {
            // The position is left empty because there is no line to point at, so the file name
            // has to be part of the message.
            if (required)
                errors_.push_back({{}, name + ": the file is missing"});
            return;
        }
        (this->*area)(splitRecords(*text, name, errors_));
    }

    void configuration(const std::vector<Record> &records);
    void joinFunctions(const std::string &name);
    void categories(const std::vector<Record> &records);
    void elements(const std::vector<Record> &records);
    void attributes(const std::vector<Record> &records);
    void values(const std::vector<Record> &records);
    void entities(const std::vector<Record> &records);

private:
    void error(const Where &where, const std::string &message) { errors_.push_back({where, message}); }

    // Field i as a bare word (no "key=value"); empty with an error otherwise.
    std::string word(const Record &record, size_t i, const char *what)
    {
        // A field written as "" has an empty key and is treated like an absent one. Callers can
        // therefore take an empty result as the sign of failure.
        if (i >= record.fields.size() || record.fields[i].hasValue || record.fields[i].key.empty()) {
            error(record.where, std::string("expected ") + what);
            return {};
        }
        return record.fields[i].key;
    }

    // The single value of a "key=value" field.
    std::optional<std::string> single(const Record &record, const Field &field)
    {
        // "id=1,2" has two values and is refused here. The error is recorded at this point, so
        // callers need not add one for the missing result.
        if (field.values.size() != 1) {
            error(record.where, "\"" + field.key + "\" takes one value");
            return std::nullopt;
        }
        return field.values.front();
    }

    // A program: the value itself, or with a leading "@" the text of that file of the folder.
    std::optional<std::string> text(const Record &record, const Field &field)
    {
        auto value = single(record, field);
        // The empty test must come before front(), which is undefined on an empty string. An empty
        // value is returned as an empty program.
        if (!value || value->empty() || value->front() != '@')
            return value;
        const std::string name = value->substr(1);
        const std::string *file = fileText_(name);
        if (!file) {
            error(record.where, "cannot read the program file \"" + name + "\"");
            return std::nullopt;
        }
        return *file;
    }

    // Programs of several records run one after the other.
    static void appendProgram(std::string &program, const std::string &more)
    {
        // Without the line break the last line of one program and the first of the next would run
        // together: "a" and "b" become "a\nb", while "a\n" and "b" need nothing added.
        if (!program.empty() && program.back() != '\n')
            program += '\n';
        program += more;
    }

    // Wraps parseNumber for fields that may not be negative. The early return on a failed single()
    // avoids a second message for the same field; "-3" and "x" are both reported here and give
    // nullopt.
    std::optional<int32_t> number(const Record &record, const Field &field)
    {
        const auto text = single(record, field);
        if (!text)
            return std::nullopt;
        const auto value = parseNumber(*text);
        if (!value || *value < 0)
            error(record.where, "\"" + field.key + "\" needs a number of 0 or more, not \"" + *text + "\"");
        return value && *value >= 0 ? value : std::nullopt;
    }

    // Also reached by a known key in the wrong form, such as "obsolete=yes" where the bare word
    // "obsolete" is expected. The caller goes on with the record's other fields.
    void unknownField(const Record &record, const Field &field)
    {
        error(record.where, "unknown field \"" + field.key + "\"");
    }

    // Maps a key to the member its text is appended to, or null for any other key. The pointer
    // refers into the given fields, so it is valid only as long as they are.
    static std::string *attributeProgram(AttributeFields &fields, const std::string &key)
    {
        if (key == "program")
            return &fields.program;
        if (key == "message-program")
            return &fields.messageProgram;
        if (key == "invalid-value-program")
            return &fields.invalidValueProgram;
        return nullptr;
    }

    // The fields an attribute record may have; false for one it may not.
    bool attributeField(const Record &record, const Field &field, AttributeFields &fields)
    {
        // A second "values" field in the same record replaces the first list, unlike the program
        // fields, which are appended.
        if (field.key == "values" && field.hasValue) {
            fields.values = field.values;
        } else if (field.key == "category" && field.hasValue) {
            fields.category = single(record, field);
        } else if (!field.hasValue && field.key == "obsolete") {
            fields.obsolete = true;
        } else if (!field.hasValue && field.key == "required") {
            fields.required = true;
        } else if (!field.hasValue && field.key == "recommended") {
            fields.recommended = true;
        } else if (std::string *program = field.hasValue ? attributeProgram(fields, field.key) : nullptr) {
            // If the program cannot be read, the error is already recorded and the field still
            // counts as known. Returning false here would add a misleading "unknown field"
            // message.
            if (auto more = text(record, field))
                appendProgram(*program, *more);
        } else {
            return false;
        }
        return true;
    }

    void groupHeader(const Record &record);

    // Each name carries the position of its record, because one list can collect names from
    // several records and files.
    static void addRefs(std::vector<NameRef> &refs, const Record &record, const Field &field)
    {
        for (const std::string &name : field.values)
            refs.push_back({name, record.where});
    }

    // Both references belong to the caller; the reader writes into them directly, so entries made
    // before an error stay in the source.
    ConfigSource &source_;
    Errors &errors_;
    FileText fileText_;
    // Maps element name and category key to the position in source_.elements. Positions are stored
    // instead of pointers because the vector may move its entries when it grows. Nothing is
    // removed from the vector here, so a position stays right.
    std::map<std::pair<std::string, std::string>, size_t> elementIndex_;
    // Maps a group key to its position in source_.groups, for the same reason and with the same
    // lifetime.
    std::map<std::string, size_t> groupIndex_;
    // The section being read: a category key, a family, or a group (groupIndex_ entry).
    std::string section_;
    // Set while the records of a group section are read, as the position in source_.groups. It is
    // empty in a family section and after a header that failed.
    std::optional<size_t> group_;
};

// Each record has to be two bare words, a setting and its value. Program settings name their file
// directly, without the "@" that program fields of other files use.
void Reader::configuration(const std::vector<Record> &records)
{
    // The numbers become the stringIndex of the stored program. The 5 of "functions" must stay
    // equal to kFunctionsString in joinFunctions, which looks for that program by its number.
    static const std::map<std::string, int> kPrograms = {
        {"functions", 5}, {"start-validation", 3}, {"end-validation", 2}, {"text", 4}, {"link-check", 6}};
    std::set<std::string> seen;
    for (const Record &record : records) {
        if (record.section || record.fields.size() != 2 || record.fields[0].hasValue || record.fields[1].hasValue) {
            error(record.where, "expected a setting and its value");
            continue;
        }
        const std::string &setting = record.fields[0].key;
        const std::string &value = record.fields[1].key;
        // The setting is marked as seen before it is interpreted. On a repeat the first value
        // stays and the second is reported and ignored.
        if (!seen.insert(setting).second) {
            error(record.where, "\"" + setting + "\" is set twice");
            continue;
        }
        if (setting == "notes") {
            source_.notes = value;
        } else if (setting == "version") {
            // The configuration editor keeps the version to this length.
            constexpr size_t kMaxVersion = 9;
            // The length is measured on the decoded text instead of the UTF-8 bytes, so a letter
            // that takes two bytes does not use up the limit twice. A version that is too long is
            // reported but still stored.
            if (fromUtf8(value).size() > kMaxVersion)
                error(record.where, "the version is longer than 9 characters");
            source_.version = value;
        } else if (auto it = kPrograms.find(setting); it != kPrograms.end()) {
            const std::string *text = fileText_(value);
            if (!text)
                error(record.where, "cannot read the program file \"" + value + "\"");
            else
                source_.programs.push_back({record.where, it->second, *text});
        } else {
            error(record.where, "unknown setting \"" + setting + "\"");
        }
    }
}

// Appends one topic file to the functions program, so configuration() must have run first. Since
// each file is added to the same text, the next call also compares against the topic files joined
// before it.
void Reader::joinFunctions(const std::string &name)
{
    constexpr int kFunctionsString = 5;
    const std::string *text = fileText_(name);
    if (!text) {
        errors_.push_back({{}, name + ": cannot read the program file"});
        return;
    }
    for (ProgramSource &program : source_.programs) {
        if (program.stringIndex == kFunctionsString) {
            // The rule language keeps one definition of a name, so a hook that two files both
            // define would silently lose one of them.
            const std::set<std::string> earlier = definedFunctions(program.text);
            // The earlier names were collected before the new text is appended; otherwise each
            // function of this file would clash with itself. A clash is reported and the text is
            // joined all the same, leaving the error to make the read fail.
            for (const std::string &function : definedFunctions(*text))
                if (earlier.count(function))
                    errors_.push_back({{name, 1},
                                       name + ": the function \"" + function +
                                           "\" is defined in an earlier functions file too"});
            // The same separation as in appendProgram: a functions file without a final line break
            // must not swallow the first line of the next one.
            if (!program.text.empty() && program.text.back() != '\n')
                program.text += '\n';
            program.text += *text;
            return;
        }
    }
    // Reached when the configuration gave no functions program, or its file could not be read.
    // This file then starts the program, and later topic files are appended to it.
    source_.programs.push_back({{name, 1}, kFunctionsString, *text});
}

// A record is an ID, a key and a name, followed by optional fields. A record lacking one of the
// first three, or whose ID is no number, is dropped; a mistake in an optional field is reported
// but keeps the category.
void Reader::categories(const std::vector<Record> &records)
{
    for (const Record &record : records) {
        if (record.section) {
            error(record.where, "categories.txt has no sections");
            continue;
        }
        CategorySource category;
        category.where = record.where;
        // All three words are read before any is tested, so that one pass reports each of them
        // that is wrong.
        const std::string id = word(record, 0, "a category ID");
        category.key = word(record, 1, "a category key");
        category.name = word(record, 2, "a category name");
        if (id.empty() || category.key.empty() || category.name.empty())
            continue;
        // parseNumber is used directly instead of number(), because the ID is a bare word and may
        // be negative.
        const auto value = parseNumber(id);
        if (!value) {
            error(record.where, "the category ID \"" + id + "\" is no number");
            continue;
        }
        category.id = *value;
        // Fields 0 to 2 are the ID, key and name read above. If single() fails on one of the
        // options, it has recorded the error and the text is left empty.
        for (size_t i = 3; i < record.fields.size(); ++i) {
            const Field &field = record.fields[i];
            if (!field.hasValue && field.key == "inactive")
                category.active = false;
            else if (field.hasValue && field.key == "family")
                category.family = single(record, field).value_or("");
            else if (field.hasValue && field.key == "globals")
                category.globals = single(record, field).value_or("");
            else if (field.hasValue && field.key == "obsolete")
                category.obsolete = single(record, field).value_or("");
            else
                unknownField(record, field);
        }
        source_.categories.push_back(std::move(category));
    }
}

// An element is identified by its name and its category together, so the same name in two sections
// gives two entries. A repeated record amends the existing entry: references and programs are
// added to it, flags are set and cannot be cleared again, and "end" takes the latest value.
void Reader::elements(const std::vector<Record> &records)
{
    // A file must open its own section; without this reset its first records would fall into the
    // last section of the previous file.
    section_.clear();
    for (const Record &record : records) {
        if (record.section) {
            section_ = record.fields.size() == 1 ? word(record, 0, "a category key") : "";
            // A bad header leaves the section empty, so the records below it are reported instead
            // of being added to the section before.
            if (section_.empty())
                error(record.where, "expected [<category key>]");
            continue;
        }
        if (section_.empty()) {
            error(record.where, "an element outside a [<category>] section");
            continue;
        }
        const std::string name = word(record, 0, "an element name");
        if (name.empty())
            continue;
        const auto key = std::make_pair(name, section_);
        auto found = elementIndex_.find(key);
        const bool isNew = found == elementIndex_.end();
        if (isNew) {
            // The position is taken before the element is pushed, so it is the index the element
            // is about to get: with 12 elements present the new one becomes number 12.
            found = elementIndex_.emplace(key, source_.elements.size()).first;
            ElementSource element;
            element.where = record.where;
            element.name = name;
            element.category = section_;
            source_.elements.push_back(std::move(element));
        }
        // The reference is taken after the push above, which may move the vector's entries.
        // Nothing in the field loop adds elements, so it stays valid there.
        ElementSource &element = source_.elements[found->second];
        for (size_t i = 1; i < record.fields.size(); ++i) {
            const Field &field = record.fields[i];
            if (field.key == "end" && field.hasValue) {
                static const std::map<std::string, int> kEnds = {{"required", 0}, {"optional", 1}, {"none", 2}};
                const auto text = single(record, field);
                // A failed single() is mapped to end() as well, so an unreadable value and an
                // unknown word share the error branch and leave element.end as it was.
                const auto end = text ? kEnds.find(*text) : kEnds.end();
                if (end == kEnds.end())
                    error(record.where, "\"end\" is required, optional or none");
                else
                    element.end = end->second;
            } else if (field.key == "raw" && !field.hasValue) {
                element.raw = true;
            } else if (field.key == "obsolete" && !field.hasValue) {
                element.obsolete = true;
            } else if (field.key == "drop" && !field.hasValue) {
                // Dropping makes sense only for an element an earlier record described, usually a
                // generated one. The element is marked and stays in the list, which keeps the
                // stored positions valid.
                if (isNew)
                    error(record.where, "\"" + name + "\" is no element of [" + section_ + "] to drop");
                element.drop = true;
            } else if (field.key == "in" && field.hasValue) {
                addRefs(element.in, record, field);
            } else if (field.key == "not-in" && field.hasValue) {
                addRefs(element.notIn, record, field);
            } else if (field.key == "attributes" && field.hasValue) {
                addRefs(element.attributes, record, field);
            } else if (field.key == "start-program" && field.hasValue) {
                // Amending records add to the program in reading order, so text from a generated
                // file comes before text from a hand-written one. A program that cannot be read
                // leaves the existing text alone.
                if (auto program = text(record, field))
                    appendProgram(element.startProgram, *program);
            } else if (field.key == "end-program" && field.hasValue) {
                if (auto program = text(record, field))
                    appendProgram(element.endProgram, *program);
            } else if (field.key == "message-program" && field.hasValue) {
                if (auto program = text(record, field))
                    appendProgram(element.messageProgram, *program);
            } else {
                unknownField(record, field);
            }
        }
    }
}

// Opens a new group or reopens a known one, then applies the header's fields to it. Field 0 is the
// word "group" and field 1 the key. Without a key it returns with group_ unset, since attributes()
// has cleared it before the call.
void Reader::groupHeader(const Record &record)
{
    const std::string key = record.fields.size() >= 2 ? word(record, 1, "a group key") : "";
    if (key.empty()) {
        error(record.where, "expected [group <key> ...]");
        return;
    }
    auto found = groupIndex_.find(key);
    if (found == groupIndex_.end()) {
        found = groupIndex_.emplace(key, source_.groups.size()).first;
        GroupSource group;
        group.where = record.where;
        group.key = key;
        source_.groups.push_back(std::move(group));
    }
    GroupSource &group = source_.groups[found->second];
    for (size_t i = 2; i < record.fields.size(); ++i) {
        const Field &field = record.fields[i];
        // Category and family follow the same rule, so a pointer selects the member and one branch
        // handles both.
        std::string *target = field.key == "category" ? &group.category
                              : field.key == "family" ? &group.family
                                                      : nullptr;
        if (target && field.hasValue) {
            const std::string value = single(record, field).value_or("");
            // Repeating the same category or family when a group is reopened is fine. A different
            // one is reported and the first stays.
            if (!target->empty() && *target != value)
                error(record.where, "the group \"" + key + "\" already has " + field.key + " \"" + *target + "\"");
            else
                *target = value;
        } else if (field.key == "values" && field.hasValue) {
            if (group.values)
                error(record.where, "the group \"" + key + "\" already has its values");
            group.values = field.values;
        } else if (field.key == "program" && field.hasValue) {
            if (auto more = text(record, field))
                appendProgram(group.program, *more);
        } else {
            unknownField(record, field);
        }
    }
    // Checked on the stored group instead of on this header, so a reopened group may leave out
    // both once an earlier header gave them.
    if (group.category.empty() || group.family.empty())
        error(record.where, "the group \"" + key + "\" needs a category and a family where it first appears");
    // Set even if the header had errors, so that the members below are still read into the group
    // and not each reported as standing outside a section.
    group_ = found->second;
}

// Handles three kinds of record: members of a group, the "*" defaults of a family, and single
// attributes. The last header decides between group and family.
void Reader::attributes(const std::vector<Record> &records)
{
    section_.clear();
    group_.reset();
    for (const Record &record : records) {
        if (record.section) {
            // Both are cleared at each header, so at most one of them is set, and neither is after
            // a bad header.
            section_.clear();
            group_.reset();
            if (!record.fields.empty() && !record.fields[0].hasValue && record.fields[0].key == "group")
                groupHeader(record);
            else if (record.fields.size() == 1)
                section_ = word(record, 0, "a family");
            else
                error(record.where, "expected [<family>] or [group <key> ...]");
            continue;
        }
        const std::string name = word(record, 0, "an attribute name");
        if (name.empty())
            continue;
        // The group case comes first, so inside a group "*" is an ordinary member name. "for" is
        // not accepted there, because attributeField does not know it.
        if (group_) {
            GroupMember member;
            member.where = record.where;
            member.fields.where = record.where;
            member.name = name;
            for (size_t i = 1; i < record.fields.size(); ++i) {
                if (!attributeField(record, record.fields[i], member.fields))
                    unknownField(record, record.fields[i]);
            }
            source_.groups[*group_].members.push_back(std::move(member));
            continue;
        }
        if (section_.empty()) {
            error(record.where, "an attribute outside a [<family>] or [group ...] section");
            continue;
        }
        if (name == "*") {
            if (record.fields.size() != 2 || record.fields[1].key != "values" || !record.fields[1].hasValue) {
                error(record.where, "\"*\" takes values=<values> and nothing else");
                continue;
            }
            // emplace keeps an existing entry, so the first "*" record of a family wins and a
            // second is reported, also when it comes from another file.
            if (!source_.familyDefaults.emplace(section_, record.fields[1].values).second)
                error(record.where, "the family \"" + section_ + "\" already has its \"*\" values");
            continue;
        }
        // Unlike elements, a repeated attribute is not merged: each record becomes its own entry,
        // in reading order.
        AttributeSource attribute;
        attribute.where = record.where;
        attribute.fields.where = record.where;
        attribute.family = section_;
        attribute.name = name;
        for (size_t i = 1; i < record.fields.size(); ++i) {
            const Field &field = record.fields[i];
            // Several "for" fields in one record add up: "for=a,b for=c" gives the targets a, b
            // and c.
            if (field.key == "for" && field.hasValue)
                attribute.forTargets.insert(attribute.forTargets.end(), field.values.begin(), field.values.end());
            else if (!attributeField(record, field, attribute.fields))
                unknownField(record, field);
        }
        source_.attributes.push_back(std::move(attribute));
    }
}

// A value may be described once in a file. The set of seen names is made anew for each call, so
// the same name in a later file is added as a further entry.
void Reader::values(const std::vector<Record> &records)
{
    static const std::map<std::string, int32_t> kQuotes = {{"double", 0}, {"may-double", 1}, {"none", 2},
                                                           {"any", 7},    {"single", 8},     {"quoted", 9}};
    std::set<std::string> seen;
    for (const Record &record : records) {
        if (record.section) {
            error(record.where, "values.txt has no sections");
            continue;
        }
        ValueSource value;
        value.where = record.where;
        value.name = word(record, 0, "a value");
        if (value.name.empty())
            continue;
        if (!seen.insert(value.name).second) {
            error(record.where, "the value \"" + value.name + "\" is described twice");
            continue;
        }
        for (size_t i = 1; i < record.fields.size(); ++i) {
            const Field &field = record.fields[i];
            if (field.key == "id" && field.hasValue) {
                value.id = number(record, field);
            } else if (field.key == "type" && field.hasValue) {
                value.type = number(record, field);
            } else if (field.key == "category" && field.hasValue) {
                value.category = single(record, field);
            } else if (field.key == "quote" && field.hasValue) {
                const auto text = single(record, field);
                // As with "end" of an element, a failed single() and an unknown word both lead to
                // end() and leave value.quote untouched.
                const auto quote = text ? kQuotes.find(*text) : kQuotes.end();
                if (quote == kQuotes.end())
                    error(record.where, "\"quote\" is double, may-double, none, any, single or quoted");
                else
                    value.quote = quote->second;
            } else if (field.key == "case" && field.hasValue) {
                const auto text = single(record, field);
                if (text && *text == "sensitive")
                    value.caseRule = 5;
                else if (text && *text == "insensitive")
                    value.caseRule = 6;
                else
                    error(record.where, "\"case\" is sensitive or insensitive");
            } else if (field.key == "program" && field.hasValue) {
                if (auto program = text(record, field))
                    appendProgram(value.program, *program);
            } else {
                unknownField(record, field);
            }
        }
        source_.values.push_back(std::move(value));
    }
}

// An entity is identified by name and category, so the same name may stand in several sections.
void Reader::entities(const std::vector<Record> &records)
{
    // Filled from the entities already in the source, so a repeat is found across files and not
    // just within one. The first entry stays.
    std::set<std::pair<std::string, std::string>> seen;
    for (const EntitySource &entity : source_.entities)
        seen.insert({entity.name, entity.category});
    section_.clear();
    for (const Record &record : records) {
        if (record.section) {
            section_ = record.fields.size() == 1 ? word(record, 0, "a category key") : "";
            if (section_.empty())
                error(record.where, "expected [<category key>]");
            continue;
        }
        if (section_.empty()) {
            error(record.where, "an entity outside a [<category>] section");
            continue;
        }
        if (record.fields.size() != 1) {
            error(record.where, "an entity record is its name alone");
            continue;
        }
        const std::string name = word(record, 0, "an entity name");
        if (name.empty())
            continue;
        if (!seen.insert({name, section_}).second)
            error(record.where, "the entity \"" + name + "\" is in [" + section_ + "] twice");
        else
            source_.entities.push_back({record.where, name, section_});
    }
}

// Shared by both entry points, which differ in how they supply names and texts. The configuration
// is read first because joinFunctions extends a program it stores. Within each area the files run
// in the order of areaFiles, on which the amending of elements and groups relies.
bool readWith(const std::vector<std::string> &names, const FileText &fileText, ConfigSource &source, Errors &errors)
{
    // The caller's list may already hold errors, so success means that this read added none, not
    // that the list is empty.
    const size_t before = errors.size();
    Reader reader(source, errors, fileText);
    reader.readFile("configuration.txt", true, &Reader::configuration);
    for (const std::string &file : topicFunctionFiles(names))
        reader.joinFunctions(file);
    reader.readFile("categories.txt", true, &Reader::categories);
    for (const std::string &file : areaFiles(names, "elements"))
        reader.readFile(file, false, &Reader::elements);
    for (const std::string &file : areaFiles(names, "attributes"))
        reader.readFile(file, false, &Reader::attributes);
    for (const std::string &file : areaFiles(names, "values"))
        reader.readFile(file, false, &Reader::values);
    for (const std::string &file : areaFiles(names, "entities"))
        reader.readFile(file, false, &Reader::entities);
    return errors.size() == before;
}

} // namespace

bool readConfigSource(const fs::path &folder, ConfigSource &source, Errors &errors)
{
    // The record files: the folder's own and those of generated/; the topic function files.
    std::vector<std::string> names;
    // The error code form of the iterator yields an empty range for a folder that does not exist,
    // so both subfolders are optional. If the source folder itself is absent, the required files
    // are reported as missing later.
    for (const char *sub : {"", "generated", "programs"}) {
        std::error_code ec;
        // The string_view makes this a comparison of text; comparing the two char pointers would
        // compare addresses.
        const std::string extension = std::string_view(sub) == "programs" ? ".zava" : ".txt";
        for (const auto &entry : fs::directory_iterator(folder / sub, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == extension)
                names.push_back((fs::path(sub) / entry.path().filename()).generic_string());
        }
    }
    // A std::map does not move its entries when others are added, so the pointers handed out stay
    // valid until this function returns. A file used by several records is read from disk once.
    std::map<std::string, std::string> cache;
    const FileText fileText = [&](const std::string &name) -> const std::string * {
        auto found = cache.find(name);
        if (found != cache.end())
            return &found->second;
        // Binary mode keeps the bytes as they are on disk; splitRecords removes the carriage
        // returns of record files itself.
        std::ifstream in(folder / name, std::ios::binary);
        if (!in)
            return nullptr;
        std::ostringstream text;
        // An empty file sets the fail state of the output stream here, but str() still gives the
        // empty text, so the file counts as present.
        text << in.rdbuf();
        return &cache.emplace(name, text.str()).first->second;
    };
    return readWith(names, fileText, source, errors);
}

// Reads the same source from memory. The keys are names as they would be relative to the folder,
// such as "generated/html-elements.txt"; keys that fit no pattern are ignored unless a record
// names them.
bool readConfigSourceTexts(const std::map<std::string, std::string> &texts, ConfigSource &source, Errors &errors)
{
    std::vector<std::string> names;
    for (const auto &[name, text] : texts)
        names.push_back(name);
    // The pointers lead into the caller's map, so no text is copied here and no cache is needed.
    const FileText fileText = [&](const std::string &name) -> const std::string * {
        auto found = texts.find(name);
        return found == texts.end() ? nullptr : &found->second;
    };
    return readWith(names, fileText, source, errors);
}

} // namespace vtl::mkconfig
