<?xml version="1.0" encoding="UTF-8"?>
<vtlvalengineoptionsexport versionexport="20.0000">
<msgidcfgset><msgidcfg id="77" msgtype="error" /><msgidcfg id="-1" msgtype="warning" /></msgidcfgset>
</vtlvalengineoptionsexport>
