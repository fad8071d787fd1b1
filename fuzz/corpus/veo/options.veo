<?xml version="1.0" encoding="UTF-8"?>
<vtlvalengineoptionsexport versionexport="20.0000">
<mobile mobileflags="17" /><jshint timeout="30" /><general ufsecurityflags="7" /><php timeout="-5" /><tidy timeout="20s" toolindent="4" />
</vtlvalengineoptionsexport>
