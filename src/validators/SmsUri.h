// The check of an "sms:" link: one or more telephone numbers separated by commas, each with its
// parameters, then optional query fields such as the message body.
#pragma once

namespace vtl {

class ErrorStoreW;

// True when the URI is valid. With a status, every problem found is added to it.
bool validateSmsUri(const char16_t *uri, ErrorStoreW *status);

} // namespace vtl
