// The option files of a validator handle that the configuration-file operations load and save
// beside the configuration: the message-ID configuration, the link-checker configuration and
// the HTML Tidy profiles, and the options in the settings store.
#pragma once

#include <cstdint>

namespace vtl {

class ConfigClass;
class ErrorStoreW;
class QzNodeClassW;

// 0 loaded (or empty when there is no file); negative when the file exists but cannot be read.
int32_t loadMsgIdConfiguration(ConfigClass &validator, ErrorStoreW *status);
void saveMsgIdConfiguration(ConfigClass &validator);
int32_t loadLinkCheckerConfiguration(ConfigClass &validator, ErrorStoreW *status);
void saveLinkCheckerConfiguration(ConfigClass &validator);
void loadTidyProfiles(ConfigClass &validator);
// Kind 1 the name, 3 the hint of an HTML Tidy profile; null for no such profile.
const char16_t *tidyProfileString(ConfigClass &validator, int32_t number, int kind);
// Removes the attributes of a message-ID entry that carry no setting.
void normalizeMsgIdEntry(ConfigClass &validator, QzNodeClassW *entry);
// Gives an entry without one the text of a stored message with the message ID as example.
void addExampleMessage(QzNodeClassW *entry, int32_t messageId);
// Writes the options to the settings store; negative on failure.
int32_t writeValidatorOptions(ConfigClass &validator);

} // namespace vtl
