-- One warehouse document of a daily report through the warehouse's save: dated on the report (or p_date, the
-- date of the document a consumption on a production order's issued rows stands on), costed to its station
-- and the report's project, each row in the first place of the warehouse that holds its item unless it names
-- its own (RNPhysical).
-- p_rows: [{RNObject, RNScruple, Value, Des, SerialObject, MethodsCode, IndexAdvert, RecNoAdvert, AdvertNo,
--   where a row has its own, RNProject and DRNGroupProjectFormal, and, for a row made of a report's product or
--   consumption row, SpecialTag 5 or 6 with SpecialKey its key}]. The rows' keys are the warehouse staging
--   rows' (Clr.SP_LoadLines), so a row's cost centre and project go as RNCostCenter and RNProject. A row made
--   of a report row carries that row's stored attributes (as the user's scratch set attached to it, which the
--   warehouse's save stores and checks against its stock) and its serials (product serials on a receipt,
--   consumption serials on an issue). The serials of what a product consumed are not copied onto its receipt
--   row: every serial a warehouse row carries moves the serial stock of that row's item
--   (Trg_Clr_SerialObject_Row, Clr.Trg_Clr_SerialStock), so the parts' serials on the product's receipt would
--   put the product in stock under them (and a piece received a second time would be refused); the
--   consumption issue rows carry the parts' serials, which they issue.
-- Gives the document's key and number, and the line that tells the user it was issued.
DROP FUNCTION IF EXISTS dbo.SP_Por_IssueDocument(Tbl_Por_DailyReport, integer, integer, integer, integer, integer,
                                               jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Por_IssueDocument(p_report Tbl_Por_DailyReport, p_kind integer, p_cellar integer,
                                                    p_base integer, p_project integer, p_group_project integer,
                                                    p_rows jsonb, p_date text DEFAULT NULL, OUT RecNo integer,
                                                    OUT DocumentNo bigint, OUT Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := coalesce(Main.Fun_SessionUserID(p_report.Company), 0);
    v_rows jsonb := p_rows;
    v_set record;
    v_temp integer;
BEGIN
    -- Rows made of report rows with attributes or serials get a link of their own for the warehouse's save.
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) l(v) WHERE l.v ? 'SpecialTag') THEN
        SELECT jsonb_agg(CASE WHEN l.v ? 'SpecialTag'
                              THEN l.v || jsonb_build_object('AutoNumber',
                                                             nextval('clr.tbl_detailtempspecial_autonumber_seq'))
                              ELSE l.v END ORDER BY l.n)
          INTO v_rows FROM jsonb_array_elements(p_rows) WITH ORDINALITY l(v, n);
        FOR v_set IN
            SELECT (l.v ->> 'AutoNumber')::integer AS Link, s.RecNo, s.RNGroup, s.RNObject,
                   nullif(l.v ->> 'Value', '')::numeric AS Value
              FROM jsonb_array_elements(v_rows) l(v)
              JOIN Clr.Tbl_DetailDocumentSpecial s
                ON s.Company = p_report.Company AND s.TagSystem = (l.v ->> 'SpecialTag')::integer
               AND s.RNObject = (l.v ->> 'RNObject')::integer
               AND (CASE WHEN s.TagSystem = 5 THEN s.RefProdObject ELSE s.RefWasterObject END)
                   = (l.v ->> 'SpecialKey')::integer
             WHERE l.v ? 'SpecialTag'
        LOOP
            INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, RNCellar,
                                                   RefDRecNo, Selected, Value)
            VALUES (p_report.Company, v_user, 1, 1, v_set.RNGroup, v_set.RNObject, p_cellar, v_set.Link, 1, v_set.Value)
            RETURNING AutoNumber INTO v_temp;
            INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
            SELECT DISTINCT ON (v.SpecialID) v.Company, v_user, v_temp, v.SpecialID, v.SpecialValue
              FROM Clr.Tbl_DetailDocumentSpecialAndValue v
             WHERE v.Company = p_report.Company AND v.refRecNo = v_set.RecNo
             ORDER BY v.SpecialID, v.SpecialValue;
        END LOOP;
        INSERT INTO Tbl_Clr_TempSerialObject (RowID, TagSystem, RNSerialBarcode, RNObject, RefDRecNo, SerialFix,
                                              SerialCounter, UserID, Company, Selected)
        SELECT 0, 1, s.RNSerialBarcode, s.RNObject, (l.v ->> 'AutoNumber')::integer, s.SerialFix, s.SerialCounter,
               v_user, p_report.Company, 1
          FROM jsonb_array_elements(v_rows) l(v)
          JOIN Tbl_Clr_SerialObject s
            ON s.Company = p_report.Company AND s.TagSystem = CASE WHEN l.v ->> 'SpecialTag' = '5' THEN 4 ELSE 3 END
           AND s.RefDRecNoClr = (l.v ->> 'SpecialKey')::integer AND s.RNObject = (l.v ->> 'RNObject')::integer
         WHERE l.v ? 'SpecialTag';
    END IF;
    RecNo := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', p_report.Company, 'IndexDocument', p_kind, 'FiscalYear', p_report.FiscalYear,
                           'DocumentDate', coalesce(p_date, p_report.ReportDate), 'RNCellar', p_cellar,
                           'RNCostCenter', p_report.RNCostCenter, 'RNGroupCostFormal', p_report.RNGroupCostCenter,
                           'RNProject', p_project, 'RNGroupProjectFormal', p_group_project, 'IndexBase', p_base),
        (SELECT jsonb_agg(jsonb_build_object(
                    'RNCostCenter', p_report.RNCostCenter, 'DRNGroupCostFormal', p_report.RNGroupCostCenter,
                    'RNProject', p_project, 'DRNGroupProjectFormal', p_group_project,
                    'RNPhysical', f.RNPhysical)
                    || l.v ORDER BY l.n)
           FROM jsonb_array_elements(v_rows) WITH ORDINALITY l(v, n)
           LEFT JOIN Clr.Fun_DefaultItemPlaces(p_report.Company, p_cellar,
                                               ARRAY(SELECT (o ->> 'RNObject')::integer
                                                       FROM jsonb_array_elements(v_rows) o)) f
             ON f.RNObject = (l.v ->> 'RNObject')::integer));
    IF v_rows IS DISTINCT FROM p_rows THEN
        DELETE FROM Tbl_Clr_TempSerialObject t
         WHERE t.Company = p_report.Company AND t.UserID = v_user AND t.TagSystem = 1
           AND t.RefDRecNo IN (SELECT (l.v ->> 'AutoNumber')::integer FROM jsonb_array_elements(v_rows) l(v)
                                WHERE l.v ? 'SpecialTag');
    END IF;
    SELECT h.DocumentNo INTO DocumentNo FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = p_report.Company AND h.RecNo = SP_Por_IssueDocument.RecNo;
    Message := CASE p_kind WHEN 1005 THEN 'سند رسید محصول انبار با شماره'
                           WHEN 1004 THEN 'سند رسید نیمه ساخته انبار با شماره'
                           WHEN 1006 THEN 'سند رسید امانی انبار با شماره'
                           WHEN 1010 THEN 'سند رسید ضایعات انبار با شماره'
                           WHEN 1127 THEN 'سند حواله تبدیل انبار با شماره'
                           WHEN 1008 THEN 'سند رسید تبدیل انبار با شماره'
                           ELSE 'سند حواله  انبار با شماره' END
        || '"' || DocumentNo || ' در ' || (SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c
                                           WHERE c.Company = p_report.Company AND c.RecNo = p_cellar)
        || '" صادر شد.*';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_IssueDocument(Tbl_Por_DailyReport, integer, integer, integer, integer, integer, jsonb,
                                                text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Por_IssueDocument IS
    'Issues one warehouse document of a daily report. Called by dbo.SP_Por_SaveDocInCellar.';
