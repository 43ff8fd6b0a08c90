-- Budget vouchers received from a workbook (p_rows: one object per sheet row, keys "Line" and "A" to "O" as
-- typed, in the voucher workbook's layout). Codes are trimmed and padded with leading zeros to the
-- company's budget code lengths (a longer code reads as none), then looked up; each row gets its status:
-- 0 correct, 1 Moein empty, 2 Moein wrong, 3 detail account wrong, 4 centre wrong, 5 activity wrong,
-- 6 detail account missing, 7 centre missing, 8 activity missing, 9 currency wrong, 10 both a debit and a
-- credit, 11 branch wrong or not the user's to edit in; DateStatus 1 for a valid solar date. With p_issue
-- false only the statuses come back. With p_issue true, when every row is correct and every voucher number
-- balances, each voucher number becomes one temporary budget voucher of the period p_rnperiod through the
-- voucher save (its rules, rights and numbers), all in the caller's transaction, and each comes back once
-- with its reference number in AdvertNo; otherwise it raises, naming the first fault, and nothing is saved.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ImportDocuments(p_company integer, p_fiscalyear varchar, p_rnperiod integer,
                                                      p_rows jsonb, p_issue boolean)
RETURNS TABLE (Line integer, DocumentNo integer, Status integer, DateStatus integer, StatusText varchar,
               AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_voucher record;
    v_saved record;
    v_fault text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_issue THEN 7099 ELSE 7122 END);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    CREATE TEMP TABLE Tmp_Bud_Import ON COMMIT DROP AS
    WITH lengths AS (
        SELECT s.* FROM Main.Tbl_SystemManager s WHERE s.Company = p_company),
    raw AS (
        SELECT (r ->> 'Line')::integer AS Line, nullif(btrim(r ->> 'A'), '') AS A,
               CASE WHEN btrim(r ->> 'B') ~ '^[0-9]+$' THEN (btrim(r ->> 'B'))::integer END AS DocumentNo,
               btrim(r ->> 'C') AS DocumentDate,
               CASE WHEN btrim(r ->> 'D') ~ '^[0-9]+$' THEN (btrim(r ->> 'D'))::integer END AS Row,
               nullif(btrim(r ->> 'E'), '') AS E, nullif(btrim(r ->> 'F'), '') AS F,
               CASE WHEN btrim(r ->> 'G') ~ '^[0-9]+$' THEN (btrim(r ->> 'G'))::integer ELSE 0 END AS StateFormal,
               nullif(btrim(r ->> 'H'), '') AS H, nullif(btrim(r ->> 'I'), '') AS I,
               CASE WHEN btrim(r ->> 'J') ~ '^[0-9]+(\.[0-9]+)?$' THEN (btrim(r ->> 'J'))::numeric
                    WHEN coalesce(btrim(r ->> 'J'), '') = '' THEN 0 END AS Debtor,
               CASE WHEN btrim(r ->> 'K') ~ '^[0-9]+(\.[0-9]+)?$' THEN (btrim(r ->> 'K'))::numeric
                    WHEN coalesce(btrim(r ->> 'K'), '') = '' THEN 0 END AS Creditor,
               nullif(btrim(r ->> 'L'), '') AS L,
               CASE WHEN btrim(r ->> 'M') ~ '^[0-9]+(\.[0-9]+)?$' THEN (btrim(r ->> 'M'))::numeric ELSE 0 END AS VDebtor,
               CASE WHEN btrim(r ->> 'N') ~ '^[0-9]+(\.[0-9]+)?$' THEN (btrim(r ->> 'N'))::numeric ELSE 0 END AS VCreditor,
               left(btrim(r ->> 'O'), 1000) AS Des
          FROM jsonb_array_elements(p_rows) r),
    padded AS (
        SELECT w.*,
               dbo.Fun_Bud_PadCode(w.A, 3) AS CodeArm,
               dbo.Fun_Bud_PadCode(w.E, l.BudLenMoein) AS CodeMoein,
               dbo.Fun_Bud_PadCode(w.F, CASE w.StateFormal WHEN 1 THEN l.BudLenOther WHEN 2 THEN l.BudLenPersona
                                            WHEN 3 THEN l.BudLenCompany WHEN 6 THEN l.BudLenCredibility
                                            WHEN 7 THEN l.BudLenAccountBank WHEN 9 THEN l.BudLenCellar
                                            WHEN 10 THEN l.BudLenAsset WHEN 11 THEN l.BudLenCash
                                            WHEN 12 THEN l.BudLenSalGroupObject
                                            WHEN 13 THEN l.BudLenSalGroupCustomer END) AS CodeFormal,
               dbo.Fun_Bud_PadCode(w.H, l.BudLenCostCenter) AS CodeCostCenter,
               dbo.Fun_Bud_PadCode(w.I, l.BudLenProject) AS CodeProject,
               dbo.Fun_Bud_PadCode(w.L, l.BudLenValuta) AS CodeValuta
          FROM raw w LEFT JOIN lengths l ON true)
    SELECT p.*, m.RecNo AS RNMoein, m.Formal, f.RecNo AS RNFormal, c.RecNo AS RNCostCenter, pr.RecNo AS RNProject,
           v.RecNo AS RNValuta, a.RecNo AS RNArm,
           CASE WHEN p.CodeMoein IS NULL AND p.E IS NULL THEN 1
                WHEN m.RecNo IS NULL THEN 2
                WHEN p.F IS NOT NULL AND (f.RecNo IS NULL OR position('{' || p.StateFormal || '}' IN m.Formal) = 0) THEN 3
                WHEN p.H IS NOT NULL AND (c.RecNo IS NULL OR position('{4}' IN m.Formal) = 0) THEN 4
                WHEN p.I IS NOT NULL AND (pr.RecNo IS NULL OR position('{5}' IN m.Formal) = 0) THEN 5
                WHEN p.F IS NULL AND regexp_replace(m.Formal, '\{[458]\}', '', 'g') <> '' THEN 6
                WHEN p.H IS NULL AND position('{4}' IN m.Formal) > 0 THEN 7
                WHEN p.I IS NULL AND position('{5}' IN m.Formal) > 0 THEN 8
                WHEN p.L IS NOT NULL AND v.RecNo IS NULL OR p.L IS NULL AND position('{8}' IN m.Formal) > 0 THEN 9
                WHEN p.Debtor IS NULL OR p.Creditor IS NULL OR p.Debtor > 0 AND p.Creditor > 0 THEN 10
                WHEN p.A IS NOT NULL AND (a.RecNo IS NULL OR NOT EXISTS (
                         SELECT 1 FROM Tbl_Main_ArmUsers u WHERE u.Company = p_company AND u.RNArm = a.RecNo
                            AND u.UserID = v_user AND u.AccessEdit = 1))
                     OR p.A IS NULL AND EXISTS (SELECT 1 FROM Tbl_Main_DefineArm x WHERE x.Company = p_company) THEN 11
                ELSE 0 END AS Status,
           CASE WHEN coalesce(dbo.Fun_Main_ValidSolarDate(p.DocumentDate), false) THEN 1 ELSE 0 END AS DateStatus
      FROM padded p
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = p_company AND m.CodeMoein = p.CodeMoein AND m.Active = 1
      LEFT JOIN View_Bud_ListFormal f ON f.Company = p_company AND f.CodeFormal = p.CodeFormal
                                     AND f.StateFormal = p.StateFormal AND f.StateFormal NOT IN (4, 5, 8) AND f.Active = 1
      LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = p_company AND c.CodeCostCenter = p.CodeCostCenter AND c.Active = 1
      LEFT JOIN Tbl_Bud_DefineProject pr ON pr.Company = p_company AND pr.CodeProject = p.CodeProject AND pr.Active = 1
      LEFT JOIN Tbl_Bud_DefineValuta v ON v.Company = p_company AND v.CodeFormal = p.CodeValuta AND v.Active = 1
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = p_company AND a.CodeArm = p.CodeArm;

    IF NOT p_issue THEN
        RETURN QUERY SELECT t.Line, t.DocumentNo, t.Status, t.DateStatus,
                            (ARRAY['صحيح', 'معين خالي', 'معين اشتباه', 'تفضيلي اشتباه', 'مرکز مسئوليت', 'پروژه اشتباه',
                                   'خطا در تفضيلي', 'خطا در مرکز مسئوليت', 'خطا در پروژه', 'خطا در ارز',
                                   'بدهکار و بستانکار', 'شعبه'])[t.Status + 1]::varchar, NULL::integer
                       FROM Tmp_Bud_Import t
                      ORDER BY t.DocumentNo, t.Row, t.Line;
        DROP TABLE Tmp_Bud_Import;
        RETURN;
    END IF;
    SELECT 'سطر ' || t.Line || ' اطلاعات نادرست دارد' INTO v_fault FROM Tmp_Bud_Import t
     WHERE t.Status <> 0 OR t.DateStatus = 0 OR t.DocumentNo IS NULL OR t.Row IS NULL
     ORDER BY t.Line LIMIT 1;
    IF v_fault IS NULL THEN
        SELECT '      سند شماره ' || t.DocumentNo || ' تراز نمی باشد!         ' || chr(10)
                   || 'لطفا سند مربوطه را بازنگری و مجددا اقدام فرمایید.' INTO v_fault
          FROM Tmp_Bud_Import t GROUP BY t.DocumentNo HAVING sum(t.Debtor) <> sum(t.Creditor)
         ORDER BY t.DocumentNo LIMIT 1;
    END IF;
    IF v_fault IS NOT NULL THEN
        RAISE EXCEPTION '%', v_fault USING ERRCODE = 'check_violation';
    END IF;
    FOR v_voucher IN
        SELECT t.DocumentNo, (array_agg(t.DocumentDate ORDER BY t.Row, t.Line))[1] AS DocumentDate,
               (array_agg(coalesce(t.RNArm, 0) ORDER BY t.Row, t.Line))[1] AS RNArm
          FROM Tmp_Bud_Import t GROUP BY t.DocumentNo ORDER BY t.DocumentNo
    LOOP
        DELETE FROM Tbl_Bud_TempExportation s WHERE s.Company = p_company AND s.UserID = v_user;
        INSERT INTO Tbl_Bud_TempExportation (Company, UserID, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, RNOther,
                                             RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset,
                                             RNCash, RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, RNProject,
                                             RNValuta, Des, Debtor, Creditor, VDebtor, VCreditor, DRNArm)
        SELECT p_company, v_user, t.Row, 0, 1, t.RNMoein, t.CodeMoein,
               CASE t.StateFormal WHEN 1 THEN t.RNFormal END, CASE t.StateFormal WHEN 2 THEN t.RNFormal END,
               CASE t.StateFormal WHEN 3 THEN t.RNFormal END, CASE t.StateFormal WHEN 6 THEN t.RNFormal END,
               CASE t.StateFormal WHEN 7 THEN t.RNFormal END, CASE t.StateFormal WHEN 9 THEN t.RNFormal END,
               CASE t.StateFormal WHEN 10 THEN t.RNFormal END, CASE t.StateFormal WHEN 11 THEN t.RNFormal END,
               CASE t.StateFormal WHEN 12 THEN t.RNFormal END, CASE t.StateFormal WHEN 13 THEN t.RNFormal END,
               t.RNCostCenter, t.RNProject, t.RNValuta, coalesce(nullif(t.Des, ''), '-'), t.Debtor, t.Creditor,
               t.VDebtor, t.VCreditor, t.RNArm
          FROM Tmp_Bud_Import t WHERE t.DocumentNo = v_voucher.DocumentNo;
        SELECT * INTO v_saved FROM dbo.SP_Bud_SaveDocument(p_company, 0, 2, p_fiscalyear, v_voucher.DocumentDate, 100,
                                                           NULL, 0, v_voucher.RNArm, p_rnperiod, 0);
        Line := NULL;
        DocumentNo := v_voucher.DocumentNo;
        Status := 0;
        DateStatus := 1;
        StatusText := NULL;
        AdvertNo := v_saved.AdvertNo;
        RETURN NEXT;
    END LOOP;
    DROP TABLE Tmp_Bud_Import;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ImportDocuments(integer, varchar, integer, jsonb, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ImportDocuments(integer, varchar, integer, jsonb, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ImportDocuments IS
    'Checks a workbook''s budget voucher rows and issues them as vouchers through the voucher save. Called by the budget workbook import window.';
