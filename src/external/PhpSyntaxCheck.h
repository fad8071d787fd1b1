// PHP's lint over the document of a validation: started once per validation on a worker thread of
// its own, its output imported as messages of the PHP group after the worker has been joined.
#pragma once

namespace vtl {

class ExternalCheckHost;
class FileStoreW;

void startPhpSyntaxCheck(ExternalCheckHost &host);
void importPhpSyntaxMessages(ExternalCheckHost &host);

// PHP's standard output followed by the lines of its standard error that do not repeat one of it
// (PHP's log to standard error says the same with "PHP " in front), without the HTML markup PHP
// puts around its messages.
void collectPhpReport(FileStoreW &report, const FileStoreW &output, const FileStoreW &errors);

} // namespace vtl
