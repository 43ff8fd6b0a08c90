-- The serial of an item composed by the structure in force on a date (its group's latest active structure
-- dated on or before it), with a document row's context: date parts, cost centre, project, detail account,
-- item, document kind, typed letters, technical code, the counter (p_KindGet 1) and the group code. Empty
-- when no structure is in force. The company is the session's (the installation's role names it).
DROP FUNCTION IF EXISTS Clr.Fun_GetSerialBarCodeObject(integer, varchar, integer, integer, integer, integer, integer,
                                                       varchar, bigint, integer);
CREATE FUNCTION Clr.Fun_GetSerialBarCodeObject(p_Company integer, p_Date varchar, p_IndexDocument integer,
                                               p_RnCostCenter integer, p_RnProject integer, p_RnObject integer,
                                               p_RnFormal integer, p_SerialFix varchar, p_SerialCounter bigint,
                                               p_KindGet integer)
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH c AS (SELECT CASE WHEN Main.Fun_IsInstallationRole() THEN p_Company ELSE Main.Fun_SessionCompany() END
                      AS Company),
    item AS (SELECT o.CodeObject, o.TechnicalSpecs, g.RNGroup, d.CodeGroup
               FROM c JOIN Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = p_RnObject
               LEFT JOIN Tbl_Clr_GroupObject g ON g.Company = o.Company AND g.RNObject = o.RecNo
               LEFT JOIN Tbl_Clr_DefineGroupObject d ON d.Company = g.Company AND d.RecNo = g.RNGroup),
    structure AS (SELECT b.RowId FROM c, item i, Tbl_Clr_DefineSerialBarcode b
                   WHERE b.Company = c.Company AND b.RNGroup = i.RNGroup AND b.IsActive = 1 AND b.CreateDate <= p_Date
                   ORDER BY b.CreateDate DESC, b.RowId DESC LIMIT 1)
    SELECT coalesce(left(string_agg(
               CASE p.IdComponents
                   WHEN 1 THEN substr(p_Date, 3, 2)
                   WHEN 2 THEN substr(p_Date, 1, 4)
                   WHEN 3 THEN substr(p_Date, 6, 2)
                   WHEN 4 THEN substr(p_Date, 9, 2)
                   WHEN 5 THEN left((SELECT k.CodeCostCenter FROM Tbl_Acc_DefineCostCenter k, c
                                      WHERE k.Company = c.Company AND k.RecNo = p_RnCostCenter), 20)
                   WHEN 6 THEN left((SELECT k.CodeProject FROM Tbl_Acc_DefineProject k, c
                                      WHERE k.Company = c.Company AND k.RecNo = p_RnProject), 20)
                   WHEN 7 THEN left((SELECT f.CodeFormal FROM View_Acc_ListFormal f, c
                                      WHERE f.Company = c.Company AND f.RecNo = p_RnFormal LIMIT 1), 100)
                   WHEN 8 THEN left(i.CodeObject, 20)
                   WHEN 9 THEN p_IndexDocument::text
                   WHEN 10 THEN repeat('0', least(greatest(p.lenComponents - length(left(coalesce(p_SerialFix, ''),
                                                                                    p.lenComponents)), 0), 20))
                                || left(coalesce(p_SerialFix, ''), p.lenComponents)
                   WHEN 11 THEN left(coalesce(i.TechnicalSpecs, ''), p.lenComponents)
                   WHEN 12 THEN CASE WHEN p_KindGet = 1 THEN
                                    repeat('0', least(greatest(p.lenComponents - length(p_SerialCounter::text), 0), 12))
                                    || p_SerialCounter::text END
                   WHEN 13 THEN left(i.CodeGroup, 100)
               END, '' ORDER BY p.PriorityNo, p.RowId), 100), '')
      FROM structure s
      JOIN Tbl_Clr_DefineSerialBarcodeDetail p ON p.RefId = s.RowId
      CROSS JOIN item i
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_GetSerialBarCodeObject(integer, varchar, integer, integer, integer, integer, integer,
                                                         varchar, bigint, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_GetSerialBarCodeObject IS
    'The serial of an item composed by the serial structure in force on a date, with the row''s context. Called by the serial-entry routines and the upgrade sets.';
