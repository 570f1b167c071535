<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>QObject</name>
    <message><source>Rect Pocket</source><translation>矩形凹槽</translation></message>
    <message><source>Geometry</source><translation>幾何</translation></message>
    <message><source>ToolTable</source><translation>刀具表</translation></message>
</context>
<context>
    <name>SimPralvex</name>
    <message><source>Objects</source><translation>物件</translation></message>
    <message><source>Material</source><translation>材料</translation></message>
    <message><source>mm</source><translation>毫米</translation></message>
</context>
</TS>
