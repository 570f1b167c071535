<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AbstrInsPara</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ToolD: </source>
        <translation>刀具直徑: </translation>
    </message>
    <message>
        <source>%d-Point</source>
        <translation>%d-點</translation>
    </message>
</context>
<context>
    <name>CntrEditor</name>
    <message>
        <source>Append</source>
        <translation>附加</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>檢查</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>進入</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Vector
Mode</source>
        <translation>向量
模式</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>起點</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>順時針</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>逆時針</translation>
    </message>
    <message>
        <source>Abs-Cartesian</source>
        <translation>絕對直角</translation>
    </message>
    <message>
        <source>Rel-Cartesian</source>
        <translation>相對直角</translation>
    </message>
    <message>
        <source>Abs-Polar</source>
        <translation>絕對極座標</translation>
    </message>
    <message>
        <source>Rel-Polar</source>
        <translation>相對極座標</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>型式</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半徑</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Radius Error          </source>
        <translation>半徑錯誤          </translation>
    </message>
    <message>
        <source>Paste Points</source>
        <translation>貼上點</translation>
    </message>
    <message>
        <source>One hole per line: X Y.</source>
        <translation>每行一孔：X Y。</translation>
    </message>
    <message>
        <source>One point per line: X Y, or X Y radius CW / CCW.</source>
        <translation>每行一點：X Y，或 X Y 半徑 CW / CCW。</translation>
    </message>
    <message>
        <source>Line %1 is not a point: %2</source>
        <translation>第 %1 行不是點：%2</translation>
    </message>
    <message>
        <source>The clipboard holds no points.</source>
        <translation>剪貼簿中沒有點。</translation>
    </message>
    <message>
        <source>Pasting %1 points would make %2; a list holds at most %3.</source>
        <translation>貼上 %1 點後將有 %2 點；清單最多 %3 點。</translation>
    </message>
    <message>
        <source>Line %1: the arc cannot reach from the point before it.</source>
        <translation>第 %1 行：圓弧無法從前一點到達。</translation>
    </message>
    <message>
        <source>Import
DXF</source>
        <translation>匯入
DXF</translation>
    </message>
    <message>
        <source>Import DXF</source>
        <translation>匯入 DXF</translation>
    </message>
    <message>
        <source>DXF Drawings (*.dxf *.DXF)</source>
        <translation>DXF 圖檔 (*.dxf *.DXF)</translation>
    </message>
    <message>
        <source>Pick the outer contour.</source>
        <translation>請選取外輪廓。</translation>
    </message>
    <message>
        <source>Pick the inner contour.</source>
        <translation>請選取內輪廓。</translation>
    </message>
    <message>
        <source>Pick the contour to import.</source>
        <translation>請選取要匯入的輪廓。</translation>
    </message>
</context>
<context>
    <name>CopyDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>From</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>01</source>
        <translation>01</translation>
    </message>
    <message>
        <source>To</source>
        <translation>目標</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
</context>
<context>
    <name>ErrParaDlg</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Parameter Error:</source>
        <translation>參數錯誤：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Parameter Error</source>
        <translation>參數錯誤</translation>
    </message>
    <message>
        <source>Parameter Warning</source>
        <translation>參數警告</translation>
    </message>
</context>
<context>
    <name>FtpDlg</name>
    <message>
        <source>ConnectToFTP</source>
        <translation>連線至FTP</translation>
    </message>
    <message>
        <source>Connecting to VANDO FTP Server</source>
        <translation>連線至 VANDO FTP 伺服器</translation>
    </message>
    <message>
        <source>ServerIP</source>
        <translation>伺服器IP</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>IP err</source>
        <translation>IP錯誤</translation>
    </message>
    <message>
        <source>Please check IP</source>
        <translation>請檢查IP位址</translation>
    </message>
</context>
<context>
    <name>ObjSchDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Object Schedule</source>
        <translation>加工排程</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>順序：</translation>
    </message>
    <message>
        <source>01</source>
        <translation>01</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>無</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>J</source>
        <translation>J</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>THIS</source>
        <translation>此項</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>GoTo
(OK)</source>
        <translation>前往
(確定)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>An empty position here; the following positions move down</source>
        <translation>在此插入空位置；其後的位置依序下移</translation>
    </message>
    <message>
        <source>Remove this position; the following positions move up</source>
        <translation>移除此位置；其後的位置依序上移</translation>
    </message>
    <message>
        <source>Swap this position with the one before it</source>
        <translation>將此位置與前一個位置對調</translation>
    </message>
    <message>
        <source>Swap this position with the one after it</source>
        <translation>將此位置與後一個位置對調</translation>
    </message>
</context>
<context>
    <name>OthersDlg</name>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>參數</translation>
    </message>
    <message>
        <source>Initial Height</source>
        <translation>起始高度</translation>
    </message>
    <message>
        <source>Object Z Upper</source>
        <translation>物件Z上緣</translation>
    </message>
    <message>
        <source>Z Positive Limit</source>
        <translation>Z軸正極限</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://www.ormav.example/&quot;&gt;ORMAV web site&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://www.ormav.example/&quot;&gt;ORMAV 網站&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://www.ormav.example/support/&quot;&gt;Service and support&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://www.ormav.example/support/&quot;&gt;服務與支援&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;mailto:service@ormav.example&quot;&gt;service@ormav.example&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;mailto:service@ormav.example&quot;&gt;service@ormav.example&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Copyright (C) ORMAV Co., Ltd. All rights reserved.</source>
        <translation>版權所有 (C) ORMAV 股份有限公司，保留一切權利。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Rapid Rate (mm/min)</source>
        <translation>快速移動速率 (mm/min)</translation>
    </message>
    <message>
        <source>Rapid Rate (inch/min)</source>
        <translation>快速移動速率 (inch/min)</translation>
    </message>
    <message>
        <source>Acceleration (mm/s²)</source>
        <translation>加速度 (mm/s²)</translation>
    </message>
    <message>
        <source>Acceleration (inch/s²)</source>
        <translation>加速度 (inch/s²)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Pralvex, SW Ver %1</source>
        <translation>Pralvex，軟體版本 %1</translation>
    </message>
    <message>
        <source>ToolTable</source>
        <translation>刀具表</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>ObjSchedule</source>
        <translation>加工排程</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>ConnectToFTP</source>
        <translation>連線至FTP</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>Face Milling</source>
        <translation>平面銑削</translation>
    </message>
    <message>
        <source>Rect Pocket</source>
        <translation>矩形凹槽</translation>
    </message>
    <message>
        <source>Round Pocket</source>
        <translation>圓形凹槽</translation>
    </message>
    <message>
        <source>Polygon Pocket</source>
        <translation>多邊形凹槽</translation>
    </message>
    <message>
        <source>Contour Pocket</source>
        <translation>輪廓凹槽</translation>
    </message>
    <message>
        <source>Rect Island</source>
        <translation>矩形島嶼</translation>
    </message>
    <message>
        <source>Round Island</source>
        <translation>圓形島嶼</translation>
    </message>
    <message>
        <source>Polygon Island</source>
        <translation>多邊形島嶼</translation>
    </message>
    <message>
        <source>Contour Island</source>
        <translation>輪廓島嶼</translation>
    </message>
    <message>
        <source>Line Drilling</source>
        <translation>直線鑽孔</translation>
    </message>
    <message>
        <source>Arc Drilling</source>
        <translation>圓弧鑽孔</translation>
    </message>
    <message>
        <source>Matrix Drilling</source>
        <translation>矩陣鑽孔</translation>
    </message>
    <message>
        <source>Circular Drilling</source>
        <translation>圓周鑽孔</translation>
    </message>
    <message>
        <source>Irregular Drilling</source>
        <translation>不規則鑽孔</translation>
    </message>
    <message>
        <source>Line Tapping</source>
        <translation>直線攻牙</translation>
    </message>
    <message>
        <source>Arc Tapping</source>
        <translation>圓弧攻牙</translation>
    </message>
    <message>
        <source>Matrix Tapping</source>
        <translation>矩陣攻牙</translation>
    </message>
    <message>
        <source>Circular Tapping</source>
        <translation>圓周攻牙</translation>
    </message>
    <message>
        <source>Irregular Tapping</source>
        <translation>不規則攻牙</translation>
    </message>
    <message>
        <source>Rect Side</source>
        <translation>矩形側銑</translation>
    </message>
    <message>
        <source>Round Side</source>
        <translation>圓形側銑</translation>
    </message>
    <message>
        <source>Polygon Side</source>
        <translation>多邊形側銑</translation>
    </message>
    <message>
        <source>Contour Side</source>
        <translation>輪廓側銑</translation>
    </message>
    <message>
        <source>Contour Engraving</source>
        <translation>輪廓雕刻</translation>
    </message>
    <message>
        <source>Text Engraving</source>
        <translation>文字雕刻</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>幾何</translation>
    </message>
    <message>
        <source>Manufacture</source>
        <translation>加工</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>圓柱</translation>
    </message>
    <message>
        <source>Cuboid</source>
        <translation>長方體</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>順時針</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>逆時針</translation>
    </message>
    <message>
        <source>BiDirX</source>
        <translation>雙向X</translation>
    </message>
    <message>
        <source>BiDirY</source>
        <translation>雙向Y</translation>
    </message>
    <message>
        <source>SglDirX</source>
        <translation>單向X</translation>
    </message>
    <message>
        <source>SglDirY</source>
        <translation>單向Y</translation>
    </message>
    <message>
        <source>In</source>
        <translation>內切</translation>
    </message>
    <message>
        <source>Circum</source>
        <translation>外接</translation>
    </message>
    <message>
        <source>OutsideIn</source>
        <translation>由外向內</translation>
    </message>
    <message>
        <source>InsideOut</source>
        <translation>由內向外</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Peck</source>
        <translation>啄鑽</translation>
    </message>
    <message>
        <source>Retract</source>
        <translation>退屑</translation>
    </message>
    <message>
        <source>SimpleL</source>
        <translation>一般左旋</translation>
    </message>
    <message>
        <source>SimpleR</source>
        <translation>一般右旋</translation>
    </message>
    <message>
        <source>PeckL</source>
        <translation>啄式左旋</translation>
    </message>
    <message>
        <source>PeckR</source>
        <translation>啄式右旋</translation>
    </message>
    <message>
        <source>LowerRgt</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>UpperLft</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>UpperRgt</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>起點</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Abs-Cartesian</source>
        <translation>絕對直角</translation>
    </message>
    <message>
        <source>Rel-Cartesian</source>
        <translation>相對直角</translation>
    </message>
    <message>
        <source>Abs-Polar</source>
        <translation>絕對極座標</translation>
    </message>
    <message>
        <source>Rel-Polar</source>
        <translation>相對極座標</translation>
    </message>
    <message>
        <source> Width</source>
        <translation> 寬度</translation>
    </message>
    <message>
        <source> Length</source>
        <translation> 長度</translation>
    </message>
    <message>
        <source> Depth</source>
        <translation> 深度</translation>
    </message>
    <message>
        <source> Radius</source>
        <translation> 半徑</translation>
    </message>
    <message>
        <source> Inner Width</source>
        <translation> 內寬度</translation>
    </message>
    <message>
        <source> Inner Length</source>
        <translation> 內長度</translation>
    </message>
    <message>
        <source> Inner Radius</source>
        <translation> 內半徑</translation>
    </message>
    <message>
        <source> Outer Width</source>
        <translation> 外寬度</translation>
    </message>
    <message>
        <source> Outer Length</source>
        <translation> 外長度</translation>
    </message>
    <message>
        <source> Outer Radius</source>
        <translation> 外半徑</translation>
    </message>
    <message>
        <source> Corner type</source>
        <translation> 轉角型式</translation>
    </message>
    <message>
        <source> Fillet</source>
        <translation> 圓角</translation>
    </message>
    <message>
        <source> Chamfer</source>
        <translation> 倒角</translation>
    </message>
    <message>
        <source> Fillet &lt; Tool Radius</source>
        <translation> 圓角 &lt; 刀具半徑</translation>
    </message>
    <message>
        <source> Chamfer &lt; Tool Radius</source>
        <translation> 倒角 &lt; 刀具半徑</translation>
    </message>
    <message>
        <source> Rotate</source>
        <translation> 旋轉角</translation>
    </message>
    <message>
        <source> Tool Radius</source>
        <translation> 刀具半徑</translation>
    </message>
    <message>
        <source> Tool &gt; Width</source>
        <translation> 刀具 &gt; 寬度</translation>
    </message>
    <message>
        <source> Tool &gt; Length</source>
        <translation> 刀具 &gt; 長度</translation>
    </message>
    <message>
        <source> Tool &gt; Radius</source>
        <translation> 刀具 &gt; 半徑</translation>
    </message>
    <message>
        <source> Tool &gt; X Dir Gap</source>
        <translation> 刀具 &gt; X向間隙</translation>
    </message>
    <message>
        <source> Tool &gt; Y Dir Gap</source>
        <translation> 刀具 &gt; Y向間隙</translation>
    </message>
    <message>
        <source> Tool &gt; R Dir Gap</source>
        <translation> 刀具 &gt; R向間隙</translation>
    </message>
    <message>
        <source>(minOutWidth:</source>
        <translation>(最小外寬度:</translation>
    </message>
    <message>
        <source>(minOutLength:</source>
        <translation>(最小外長度:</translation>
    </message>
    <message>
        <source>(minOutRadius:</source>
        <translation>(最小外半徑:</translation>
    </message>
    <message>
        <source> Inner &gt; Outer</source>
        <translation> 內 &gt; 外</translation>
    </message>
    <message>
        <source> Z Upper</source>
        <translation> Z上緣</translation>
    </message>
    <message>
        <source> Removal Width</source>
        <translation> 切除寬度</translation>
    </message>
    <message>
        <source> StepDepth</source>
        <translation> 每層深度</translation>
    </message>
    <message>
        <source> No Space for Fine Width</source>
        <translation> 無精修寬度空間</translation>
    </message>
    <message>
        <source> Path Counts exceed limit</source>
        <translation> 路徑數量超過上限</translation>
    </message>
    <message>
        <source> Delta XY</source>
        <translation> XY間距</translation>
    </message>
    <message>
        <source> Delta X</source>
        <translation> X間距</translation>
    </message>
    <message>
        <source> Delta Y</source>
        <translation> Y間距</translation>
    </message>
    <message>
        <source> Delta R</source>
        <translation> R間距</translation>
    </message>
    <message>
        <source> Start Angle</source>
        <translation> 起始角度</translation>
    </message>
    <message>
        <source> Delta Angle</source>
        <translation> 間隔角度</translation>
    </message>
    <message>
        <source> Start R</source>
        <translation> 起始半徑</translation>
    </message>
    <message>
        <source> Pitch</source>
        <translation> 螺距</translation>
    </message>
    <message>
        <source> SpindleRPM &gt; 999999</source>
        <translation> 主軸轉速 &gt; 999999</translation>
    </message>
    <message>
        <source> Feedrate &lt; 1</source>
        <translation> 進給率 &lt; 1</translation>
    </message>
    <message>
        <source> Z Feed &lt; 1</source>
        <translation> Z進給 &lt; 1</translation>
    </message>
    <message>
        <source> Fine Feed &lt; 1</source>
        <translation> 精修進給 &lt; 1</translation>
    </message>
    <message>
        <source> Feedrate too large</source>
        <translation> 進給率過大</translation>
    </message>
    <message>
        <source> Z Feed too large</source>
        <translation> Z進給過大</translation>
    </message>
    <message>
        <source> Fine Feed too large</source>
        <translation> 精修進給過大</translation>
    </message>
    <message>
        <source> Hole Counts exceed limit</source>
        <translation> 孔數超過上限</translation>
    </message>
    <message>
        <source> Too few contour points</source>
        <translation> 輪廓點數太少</translation>
    </message>
    <message>
        <source> Contour is not closed</source>
        <translation> 輪廓未封閉</translation>
    </message>
    <message>
        <source> Self-crossing contour</source>
        <translation> 輪廓自我交叉</translation>
    </message>
    <message>
        <source> Tool &gt; Cntr MinRadius #</source>
        <translation> 刀具 &gt; 輪廓最小半徑 #</translation>
    </message>
    <message>
        <source> Outer Contour:</source>
        <translation> 外輪廓:</translation>
    </message>
    <message>
        <source> Inner Contour:</source>
        <translation> 內輪廓:</translation>
    </message>
    <message>
        <source> In-Out Cntr Crossed At:</source>
        <translation> 內外輪廓交叉於:</translation>
    </message>
    <message>
        <source> In-Out Path Crossed At:</source>
        <translation> 內外路徑交叉於:</translation>
    </message>
    <message>
        <source>Inner:P</source>
        <translation>內:P</translation>
    </message>
    <message>
        <source>Outer:P</source>
        <translation>外:P</translation>
    </message>
    <message>
        <source> Point out of range #</source>
        <translation> 點超出範圍 #</translation>
    </message>
    <message>
        <source> NC word out of range: </source>
        <translation> NC字超出範圍: </translation>
    </message>
    <message>
        <source> Generate Path Error</source>
        <translation> 路徑產生錯誤</translation>
    </message>
    <message>
        <source> Out of memory</source>
        <translation> 記憶體不足</translation>
    </message>
    <message>
        <source> ToolR &gt; Cntr Slot At:</source>
        <translation> 刀具半徑 &gt; 輪廓槽於:</translation>
    </message>
    <message>
        <source>   (P%1)</source>
        <translation>   (P%1)</translation>
    </message>
    <message>
        <source>(P%1)</source>
        <translation>(P%1)</translation>
    </message>
    <message>
        <source>   largest: %1</source>
        <translation>   最大值：%1</translation>
    </message>
    <message>
        <source>   smallest: %1</source>
        <translation>   最小值：%1</translation>
    </message>
    <message>
        <source>   smallest: %1, or 0</source>
        <translation>   最小值：%1，或 0</translation>
    </message>
    <message>
        <source>   allowed: %1 to %2</source>
        <translation>   允許範圍：%1 至 %2</translation>
    </message>
    <message>
        <source>   smallest for this tool: %1</source>
        <translation>   此刀具的最小值：%1</translation>
    </message>
    <message>
        <source>   smallest for this tool: %1; largest tool radius: %2</source>
        <translation>   此刀具的最小值：%1；最大刀具半徑：%2</translation>
    </message>
    <message>
        <source>   Fillet or Chamfer: 0</source>
        <translation>   圓角或倒角：0</translation>
    </message>
    <message>
        <source>   largest Fine Width: %1</source>
        <translation>   最大精修寬度：%1</translation>
    </message>
    <message>
        <source>   at most %1 holes, now %2</source>
        <translation>   最多 %1 孔，目前 %2</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半徑</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>X偏移</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Y偏移</translation>
    </message>
    <message>
        <source>Offset Z</source>
        <translation>Z偏移</translation>
    </message>
    <message>
        <source>Probe R</source>
        <translation>探針半徑</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長度</translation>
    </message>
    <message>
        <source>~X~ CenterX</source>
        <translation>~X~ 中心X</translation>
    </message>
    <message>
        <source>~Y~ CenterY</source>
        <translation>~Y~ 中心Y</translation>
    </message>
    <message>
        <source>~Z~ StartZ</source>
        <translation>~Z~ 起始Z</translation>
    </message>
    <message>
        <source>~W~ Width</source>
        <translation>~W~ 寬度</translation>
    </message>
    <message>
        <source>~L~ Length</source>
        <translation>~L~ 長度</translation>
    </message>
    <message>
        <source>~D~ Depth</source>
        <translation>~D~ 深度</translation>
    </message>
    <message>
        <source>~R~ Fillet</source>
        <translation>~R~ 圓角</translation>
    </message>
    <message>
        <source>~C~ Chamfer</source>
        <translation>~C~ 倒角</translation>
    </message>
    <message>
        <source>~A~ Rotate</source>
        <translation>~A~ 旋轉角</translation>
    </message>
    <message>
        <source>~R~ Radius</source>
        <translation>~R~ 半徑</translation>
    </message>
    <message>
        <source>~N~ N-sided</source>
        <translation>~N~ 邊數</translation>
    </message>
    <message>
        <source>~C~ Circle</source>
        <translation>~C~ 圓類型</translation>
    </message>
    <message>
        <source>~C~ Contour</source>
        <translation>~C~ 輪廓</translation>
    </message>
    <message>
        <source>~W~ InWidth</source>
        <translation>~W~ 內寬度</translation>
    </message>
    <message>
        <source>~L~ InLength</source>
        <translation>~L~ 內長度</translation>
    </message>
    <message>
        <source>~I~ OutWidth</source>
        <translation>~I~ 外寬度</translation>
    </message>
    <message>
        <source>~J~ OutLength</source>
        <translation>~J~ 外長度</translation>
    </message>
    <message>
        <source>~R~ InRadius</source>
        <translation>~R~ 內半徑</translation>
    </message>
    <message>
        <source>~O~ OutRadius</source>
        <translation>~O~ 外半徑</translation>
    </message>
    <message>
        <source>~O~ OutContour</source>
        <translation>~O~ 外輪廓</translation>
    </message>
    <message>
        <source>~I~ InContour</source>
        <translation>~I~ 內輪廓</translation>
    </message>
    <message>
        <source>~X~ OriginX</source>
        <translation>~X~ 原點X</translation>
    </message>
    <message>
        <source>~Y~ OriginY</source>
        <translation>~Y~ 原點Y</translation>
    </message>
    <message>
        <source>~I~ DeltaX</source>
        <translation>~I~ X間距</translation>
    </message>
    <message>
        <source>~J~ DeltaY</source>
        <translation>~J~ Y間距</translation>
    </message>
    <message>
        <source>~N~ Count</source>
        <translation>~N~ 數量</translation>
    </message>
    <message>
        <source>~S~ StartAng</source>
        <translation>~S~ 起始角度</translation>
    </message>
    <message>
        <source>~D~ DeltaAng</source>
        <translation>~D~ 間隔角度</translation>
    </message>
    <message>
        <source>~M~ CountX</source>
        <translation>~M~ X數量</translation>
    </message>
    <message>
        <source>~N~ CountY</source>
        <translation>~N~ Y數量</translation>
    </message>
    <message>
        <source>~R~ StartR</source>
        <translation>~R~ 起始半徑</translation>
    </message>
    <message>
        <source>~I~ DeltaR</source>
        <translation>~I~ 半徑間距</translation>
    </message>
    <message>
        <source>~N~ N-parts</source>
        <translation>~N~ 等分數</translation>
    </message>
    <message>
        <source>~P~ Point </source>
        <translation>~P~ 點 </translation>
    </message>
    <message>
        <source>~P~ Point</source>
        <translation>~P~ 點</translation>
    </message>
    <message>
        <source>~S~ String</source>
        <translation>~S~ 字串</translation>
    </message>
    <message>
        <source>~H~ FntHeight</source>
        <translation>~H~ 字高</translation>
    </message>
    <message>
        <source>~L~ Alignment</source>
        <translation>~L~ 對齊</translation>
    </message>
    <message>
        <source>ToolNumber</source>
        <translation>刀具號碼</translation>
    </message>
    <message>
        <source>SpindleRPM</source>
        <translation>主軸轉速</translation>
    </message>
    <message>
        <source>SpindleDir</source>
        <translation>主軸方向</translation>
    </message>
    <message>
        <source>~H~ UpZ</source>
        <translation>~H~ Z上緣</translation>
    </message>
    <message>
        <source>~M~ FaceMode</source>
        <translation>~M~ 面銑模式</translation>
    </message>
    <message>
        <source>~K~ StepWid(%)</source>
        <translation>~K~ 步距(%)</translation>
    </message>
    <message>
        <source>~Q~ StepDepth</source>
        <translation>~Q~ 每層深度</translation>
    </message>
    <message>
        <source>~D~ FineDepth</source>
        <translation>~D~ 精修深度</translation>
    </message>
    <message>
        <source>~F~ Feedrate</source>
        <translation>~F~ 進給率</translation>
    </message>
    <message>
        <source>~S~ ZDirFeed</source>
        <translation>~S~ Z向進給</translation>
    </message>
    <message>
        <source>~E~ FineFeed</source>
        <translation>~E~ 精修進給</translation>
    </message>
    <message>
        <source>~C~ CutDir</source>
        <translation>~C~ 切削方向</translation>
    </message>
    <message>
        <source>~W~ FineWidth</source>
        <translation>~W~ 精修寬度</translation>
    </message>
    <message>
        <source>~M~ HoleMode</source>
        <translation>~M~ 孔加工模式</translation>
    </message>
    <message>
        <source>~N~ PauseSec</source>
        <translation>~N~ 暫停秒數</translation>
    </message>
    <message>
        <source>~P~ Pitch</source>
        <translation>~P~ 螺距</translation>
    </message>
    <message>
        <source>~M~ SideMode</source>
        <translation>~M~ 側銑模式</translation>
    </message>
    <message>
        <source>~R~ RemovalW</source>
        <translation>~R~ 切除寬度</translation>
    </message>
    <message>
        <source>~C~ CompDir</source>
        <translation>~C~ 補償方向</translation>
    </message>
</context>
<context>
    <name>SimPralvex</name>
    <message>
        <source>Pralvex</source>
        <translation>Pralvex</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>加工物件</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>|&lt;&lt;</source>
        <translation>|&lt;&lt;</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;|</source>
        <translation>&gt;&gt;|</translation>
    </message>
    <message>
        <source>Object Schedule</source>
        <translation>加工排程</translation>
    </message>
    <message>
        <source>01</source>
        <translation>01</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>02</source>
        <translation>02</translation>
    </message>
    <message>
        <source>03</source>
        <translation>03</translation>
    </message>
    <message>
        <source>04</source>
        <translation>04</translation>
    </message>
    <message>
        <source>05</source>
        <translation>05</translation>
    </message>
    <message>
        <source>06</source>
        <translation>06</translation>
    </message>
    <message>
        <source>07</source>
        <translation>07</translation>
    </message>
    <message>
        <source>08</source>
        <translation>08</translation>
    </message>
    <message>
        <source>09</source>
        <translation>09</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>Import
INS</source>
        <translation>匯入
INS</translation>
    </message>
    <message>
        <source>Export
INS</source>
        <translation>匯出
INS</translation>
    </message>
    <message>
        <source>Export
CNC</source>
        <translation>匯出
CNC</translation>
    </message>
    <message>
        <source>Face Milling</source>
        <translation>平面銑削</translation>
    </message>
    <message>
        <source>A-1</source>
        <translation>A-1</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>幾何</translation>
    </message>
    <message>
        <source>3.000</source>
        <translation>3.000</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>ToolTable</source>
        <translation>刀具表</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Connect
to FTP</source>
        <translation>連線
FTP</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Switch
Page</source>
        <translation>切換
頁面</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>外形</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>System language change.

System has to be restarted for correct operation!</source>
        <translation>系統語言已變更。

系統必須重新啟動才能正確運作！</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>單位</translation>
    </message>
    <message>
        <source>Imperial to Metric</source>
        <translation>英制轉公制</translation>
    </message>
    <message>
        <source>Metric to Imperial</source>
        <translation>公制轉英制</translation>
    </message>
    <message>
        <source>Only the tool table is converted. The values of the objects, the material and the point lists keep their numbers and are read in the new unit.</source>
        <translation>只轉換刀具表。物件、材料與點列的數值保持原來的數字，並以新的單位解讀。</translation>
    </message>
    <message>
        <source>%1 already holds values.
Replace them with a copy of %2?</source>
        <translation>%1 已有數值。
要以 %2 的複本取代嗎？</translation>
    </message>
    <message>
        <source>Clear all 15 positions of the object schedule?</source>
        <translation>要清除加工排程的全部 15 個位置嗎？</translation>
    </message>
    <message>
        <source>Import INS</source>
        <translation>匯入 INS</translation>
    </message>
    <message>
        <source>The project replaces the material, the schedule and the objects it schedules, with their point lists and texts.
Import it?</source>
        <translation>專案將取代材料、排程及其排定的物件，連同它們的點列與文字。
要匯入嗎？</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>處理中...</translation>
    </message>
    <message>
        <source>Insert Position</source>
        <translation>插入位置</translation>
    </message>
    <message>
        <source>Remove Position</source>
        <translation>移除位置</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Position 15 holds %1: an inserted position would push it off the schedule.
Remove position 15 or move it up first.</source>
        <translation>位置 15 已排定 %1：插入位置會將它擠出排程。
請先移除位置 15 或將它上移。</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>驗證</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Verifying %1 ...</source>
        <translation>正在驗證 %1 ...</translation>
    </message>
    <message>
        <source>Estimating the schedule&apos;s time ...</source>
        <translation>正在估算排程時間 ...</translation>
    </message>
    <message>
        <source>Schedule time %1</source>
        <translation>排程時間 %1</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>時間 %1</translation>
    </message>
    <message>
        <source>Gouge %1 %2 at X%3 Y%4</source>
        <translation>過切 %1 %2 於 X%3 Y%4</translation>
    </message>
    <message>
        <source>Material left %1 %2 high at X%3 Y%4</source>
        <translation>殘料 高 %1 %2 於 X%3 Y%4</translation>
    </message>
    <message>
        <source>Rapid into material at line %1</source>
        <translation>第 %1 行快速移動撞入材料</translation>
    </message>
    <message>
        <source>Ends below its safe height</source>
        <translation>結束時低於安全高度</translation>
    </message>
    <message>
        <source>Cuts as intended</source>
        <translation>切削符合預期</translation>
    </message>
    <message>
        <source>Cuts no material</source>
        <translation>未切削任何材料</translation>
    </message>
    <message>
        <source>The program cannot be verified:
%1</source>
        <translation>程式無法驗證:
%1</translation>
    </message>
</context>
<context>
    <name>StrEditor</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>MaxSize: 40</source>
        <translation>最大長度: 40</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>寬度: </translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>字數: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>字數: %1</translation>
    </message>
    <message>
        <source>Width: %1</source>
        <translation>寬度: %1</translation>
    </message>
</context>
<context>
    <name>ToolTableDlg</name>
    <message>
        <source>ToolTable</source>
        <translation>刀具表</translation>
    </message>
    <message>
        <source>Tool Table</source>
        <translation>刀具表</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半徑</translation>
    </message>
    <message>
        <source>#1</source>
        <translation>#1</translation>
    </message>
    <message>
        <source>#2</source>
        <translation>#2</translation>
    </message>
    <message>
        <source>#3</source>
        <translation>#3</translation>
    </message>
    <message>
        <source>#4</source>
        <translation>#4</translation>
    </message>
    <message>
        <source>#5</source>
        <translation>#5</translation>
    </message>
    <message>
        <source>#6</source>
        <translation>#6</translation>
    </message>
    <message>
        <source>#7</source>
        <translation>#7</translation>
    </message>
    <message>
        <source>#8</source>
        <translation>#8</translation>
    </message>
    <message>
        <source>#9</source>
        <translation>#9</translation>
    </message>
    <message>
        <source>#10</source>
        <translation>#10</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>單位：</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FileReport</name>
    <message>
        <source>Permission denied</source>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>不允許此操作</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>沒有此檔案或目錄</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是目錄</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是目錄</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>唯讀檔案系統</translation>
    </message>
    <message>
        <source>The folder %1 for the station&apos;s data cannot be used.</source>
        <translation>工作站資料的資料夾 %1 無法使用。</translation>
    </message>
    <message>
        <source>There is no folder for the station&apos;s data: neither XDG_DATA_HOME nor HOME names one.</source>
        <translation>沒有存放工作站資料的資料夾：XDG_DATA_HOME 與 HOME 都未指定。</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>裝置已無剩餘空間</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁碟配額</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>檔名過長</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>符號連結層數過多</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>檔案過大</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>檔案正在使用中</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>裝置或資源忙碌中</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>開啟的檔案過多</translation>
    </message>
    <message>
        <source>%1 line is not a value line and was ignored.</source>
        <translation>有 %1 行不是數值行，已略過。</translation>
    </message>
    <message>
        <source>%1 lines are not a value line and was ignored.</source>
        <translation>有 %1 行不是數值行，已略過。</translation>
    </message>
    <message>
        <source>%1 number appears more than once with different values; the last one counts.</source>
        <translation>有 %1 個編號以不同的數值重複出現，以最後一個為準。</translation>
    </message>
    <message>
        <source>%1 numbers appear more than once with different values; the last one counts.</source>
        <translation>有 %1 個編號以不同的數值重複出現，以最後一個為準。</translation>
    </message>
    <message>
        <source>Schedule position %1 names no object and is taken as empty.</source>
        <translation>排程位置 %1 未指定物件，視為空白。</translation>
    </message>
    <message>
        <source>%1 value is missing from the project file and read as 0.</source>
        <translation>專案檔缺少 %1 個數值，以 0 讀入。</translation>
    </message>
    <message>
        <source>%1 values are missing from the project file and read as 0.</source>
        <translation>專案檔缺少 %1 個數值，以 0 讀入。</translation>
    </message>
    <message>
        <source>%1 value is not a plain number; read as far as a number goes (0 when none does).</source>
        <translation>有 %1 個數值不是單純的數字，已讀取其開頭的數字部分（沒有數字時為 0）。</translation>
    </message>
    <message>
        <source>%1 values are not a plain number; read as far as a number goes (0 when none does).</source>
        <translation>有 %1 個數值不是單純的數字，已讀取其開頭的數字部分（沒有數字時為 0）。</translation>
    </message>
    <message>
        <source>The line &quot;%1&quot; is no section header (CNTR_ or STR_ and a number); it and the lines under it were skipped.</source>
        <translation>「%1」這一行不是區段標題（CNTR_ 或 STR_ 加數字），該行及其下方各行已略過。</translation>
    </message>
    <message>
        <source>A section %1 names no side file and was skipped.</source>
        <translation>區段 %1 未對應任何附屬檔，已略過。</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>原因：%1</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>檔案錯誤</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>無法寫入檔案 %1。</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read.</source>
        <translation>無法讀取專案檔 %1。</translation>
    </message>
    <message>
        <source>The project %1 was not loaded; nothing was changed.</source>
        <translation>專案 %1 未載入，未做任何變更。</translation>
    </message>
    <message>
        <source>Project Import</source>
        <translation>專案匯入</translation>
    </message>
    <message>
        <source>The project file %1 is too large; it is not a project file.</source>
        <translation>專案檔 %1 過大，不是專案檔。</translation>
    </message>
    <message>
        <source>The project file %1 holds binary data; it is not a project file.</source>
        <translation>專案檔 %1 含有二進位資料，不是專案檔。</translation>
    </message>
    <message>
        <source>The project file %1 holds no numbered value line; it is not a project file.</source>
        <translation>專案檔 %1 沒有任何編號數值行，不是專案檔。</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>……另有 %1 則。</translation>
    </message>
    <message>
        <source>The project %1 was loaded with these remarks:</source>
        <translation>專案 %1 已載入，附註如下：</translation>
    </message>
    <message>
        <source>The state file was not saved; the changes since the last save will be lost.
Close anyway?</source>
        <translation>狀態檔未儲存，上次儲存後的變更將會遺失。
仍要關閉嗎？</translation>
    </message>
</context>
<context>
    <name>DxfImport</name>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>無法讀取檔案 %1。</translation>
    </message>
    <message>
        <source>The file %1 is not a DXF drawing.</source>
        <translation>檔案 %1 不是 DXF 圖檔。</translation>
    </message>
    <message>
        <source>The file %1 is damaged: it announces more points than it holds.</source>
        <translation>檔案 %1 已損壞：宣告的點數多於實際內容。</translation>
    </message>
    <message>
        <source>The drawing's unit (code %1) is not one the station converts.</source>
        <translation>圖檔的單位（代碼 %1）無法轉換。</translation>
    </message>
    <message>
        <source>The drawing holds no line, arc, circle or polyline in its model space.</source>
        <translation>圖檔的模型空間中沒有直線、圓弧、圓或聚合線。</translation>
    </message>
    <message>
        <source>The contour holds entities that cannot be converted:</source>
        <translation>輪廓含有無法轉換的圖元：</translation>
    </message>
    <message>
        <source>The contour is not closed: a gap of %1 between (%2, %3) and (%4, %5).</source>
        <translation>輪廓未封閉：(%2, %3) 與 (%4, %5) 之間有 %1 的間隙。</translation>
    </message>
    <message>
        <source>The contour is not closed: it ends at (%1, %2).</source>
        <translation>輪廓未封閉：終止於 (%1, %2)。</translation>
    </message>
    <message>
        <source>The contour is not closed: %1 ends meet at (%2, %3), the way on is not clear.</source>
        <translation>輪廓未封閉：(%2, %3) 處有 %1 個端點相接，無法判定走向。</translation>
    </message>
    <message>
        <source>The contour has %1 points; a list holds at most %2.</source>
        <translation>輪廓有 %1 點；點列最多 %2 點。</translation>
    </message>
    <message>
        <source>   %1: %2</source>
        <translation>   %1：%2</translation>
    </message>
    <message>
        <source>   %1 not in the XY plane: %2</source>
        <translation>   %1 不在 XY 平面上：%2</translation>
    </message>
    <message>
        <source>   %1 fitted to a spline: %2</source>
        <translation>   %1 擬合為雲形線：%2</translation>
    </message>
    <message>
        <source>   %1 with a coordinate that is no number: %2</source>
        <translation>   %1 含非數值座標：%2</translation>
    </message>
    <message>
        <source>The drawing states no unit; its numbers are taken as %1.</source>
        <translation>圖檔未標示單位；數值以 %1 讀入。</translation>
    </message>
    <message>
        <source>The drawing is in %1, converted to %2.</source>
        <translation>圖檔單位為 %1，已轉換為 %2。</translation>
    </message>
    <message>
        <source>The drawing is in %1.</source>
        <translation>圖檔單位為 %1。</translation>
    </message>
    <message>
        <source>Not read:</source>
        <translation>未讀取：</translation>
    </message>
    <message>
        <source>%1 entities drawn twice were read once.</source>
        <translation>%1 個重複繪製的圖元只讀取一次。</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>foot</source>
        <translation>英尺</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>dm</source>
        <translation>dm</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>DxfPickDlg</name>
    <message>
        <source>Import DXF</source>
        <translation>匯入 DXF</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Point at a contour to see it, click to pick it.</source>
        <translation>將滑鼠移到輪廓上可檢視，按一下即選取。</translation>
    </message>
    <message>
        <source>Closed contour of %1 points.</source>
        <translation>封閉輪廓，共 %1 點。</translation>
    </message>
    <message>
        <source>Open contour of %1 points.</source>
        <translation>開放輪廓，共 %1 點。</translation>
    </message>
    <message>
        <source>This contour is picked already.</source>
        <translation>此輪廓已選取。</translation>
    </message>
</context>
</TS>
