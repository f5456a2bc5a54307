<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The texts of the open dialog that Qt's own Chinese translation (qtbase_zh_CN, package
     qt6-translations-l10n) leaves in English. Their contexts and sources are Qt's, so that
     the dialog asks for them as Qt's own file dialog does. -->
<TS version="2.1" language="zh_CN">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>文件夹</translation>
    </message>
</context>
</TS>
