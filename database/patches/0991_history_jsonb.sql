-- The row history keeps each row as jsonb, written once per statement; its XML is made when it is read
-- (Main.Fun_HistoryXml). Rows recorded as XML before are carried over: a nil element becomes a null.
ALTER TABLE Tbl_Main_HistoryLog ADD COLUMN row_value jsonb;
UPDATE Tbl_Main_HistoryLog h
   SET row_value = (SELECT jsonb_object_agg(x.name, CASE WHEN x.nil IN ('true', '1') THEN NULL ELSE x.value END)
                      FROM xmltable(XMLNAMESPACES('http://www.w3.org/2001/XMLSchema-instance' AS xsi),
                                    '/tbl/row/*' PASSING xmlparse(DOCUMENT h.xml_value)
                                    COLUMNS name text PATH 'local-name(.)', nil text PATH '@xsi:nil',
                                            value text PATH 'string(.)') x)
 WHERE h.xml_value IS NOT NULL;
ALTER TABLE Tbl_Main_HistoryLog DROP COLUMN xml_value;
