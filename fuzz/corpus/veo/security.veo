<?xml version="1.0" encoding="UTF-8"?>
<vtlvalengineoptionsexport versionexport="20.0000">
<security securityflags="5" /><general ufsecurityflags="4294967295" />
</vtlvalengineoptionsexport>
