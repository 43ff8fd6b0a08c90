-- A service made by a formula of its own (a root of the product trees) appears on a service purchase
-- document's rows once for each base row, reference number and attribute text: two of its rows that nothing
-- tells apart are refused for every writer, the installation role's direct statements too. Numbering the
-- references is what the window offers for other repeated services; for these it would not tell the rows
-- apart for production, so the window refuses them and so does this trigger. Once per statement, over the
-- documents the statement wrote.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_FormulaRepeat()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
BEGIN
    SELECT s.ServiceCode INTO v_code
      FROM (SELECT DISTINCT w.Company, w.RefRecNo FROM Written w) t
      JOIN Tbl_Buy_DetailDocument d ON d.Company = t.Company AND d.RefRecNo = t.RefRecNo
      LEFT JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineService s WHERE s.RecNo = d.RNService OFFSET 0) s
          ON s.Company = d.Company
     WHERE coalesce(d.RecNoAdvert, 0) = 0 AND coalesce(d.AdvertNo, 0) = 0
       AND EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree p
                    WHERE p.Company = d.Company AND p.RNObject = d.RNService AND p.KindOfService = 1
                      AND p.Parent = 0)
     GROUP BY d.Company, d.RefRecNo, d.RNService, coalesce(nullif(btrim(d.SerialObject), ''), ''), s.ServiceCode
    HAVING count(*) > 1
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'امکان تکرار کالاهایی که فرمول ساخت دارند در اسناد وجود ندارد! کد کالای "%" تکراری می باشد.',
            coalesce(v_code, '') USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_FormulaRepeat() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_FormulaRepeat ON Tbl_Buy_DetailDocument;
CREATE TRIGGER Trg_Buy_DetailDocument_FormulaRepeat AFTER INSERT ON Tbl_Buy_DetailDocument
    REFERENCING NEW TABLE AS Written FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_FormulaRepeat();
DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_FormulaRepeatChange ON Tbl_Buy_DetailDocument;
CREATE TRIGGER Trg_Buy_DetailDocument_FormulaRepeatChange AFTER UPDATE ON Tbl_Buy_DetailDocument
    REFERENCING NEW TABLE AS Written FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_FormulaRepeat();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_FormulaRepeat IS
    'Refuses repeated rows of a formula-made service on one service purchase document. Trigger function of Trg_Buy_DetailDocument_FormulaRepeat and Trg_Buy_DetailDocument_FormulaRepeatChange.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_FormulaRepeat ON Tbl_Buy_DetailDocument IS
    'A formula-made service is not repeated on a service purchase document (dbo.Trg_Buy_DetailDocument_FormulaRepeat).';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_FormulaRepeatChange ON Tbl_Buy_DetailDocument IS
    'A formula-made service is not repeated on a service purchase document (dbo.Trg_Buy_DetailDocument_FormulaRepeat).';
