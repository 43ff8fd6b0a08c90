-- The serial analysis report: replaces the session user's rows of Tbl_TempReportSpecial with every serial
-- that moved through warehouse documents dated within the period (solar dates compared as text), in one
-- warehouse when p_cellar is above 0, and only in warehouses where the user may view documents. Quantities
-- are the serial's own (a piece 1, a batch barcode its row's quantity), so a serial's sum is its stock.
-- Right 1384; the company and user are the session's. Every read is kept to the session's company.
DROP FUNCTION IF EXISTS Main.SP_QueryReportSerial(integer, varchar, varchar);
CREATE FUNCTION Main.SP_QueryReportSerial(p_cellar integer, p_start varchar, p_end varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := coalesce(Main.Fun_SessionUserID(Main.Fun_SessionCompany()), 0);
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'permission denied: no session company' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Clr.SP_RequireRight(1384);
    DELETE FROM Tbl_TempReportSpecial t WHERE t.Company = v_company AND t.UserID = v_user;
    INSERT INTO Tbl_TempReportSpecial (UserID, Company, NameDocument, RecNo, DRecNo, DocumentDate, DocumentNo,
                                      CodeCellar, NameCellar, CodeObject, TechnicalSpecs, NameObject,
                                      AllSpecials, SerialFix, SerialCounter, PriValue, ValueIn, ValueOut,
                                      EffectValue, Effect, EffectNO)
    SELECT v_user, v_company, v.NameDocument, v.RecNo, v.DRecNo, v.DocumentDate, v.DocumentNo, c.CodeCellar,
           c.NameCellar, o.CodeObject, o.TechnicalSpecs, o.NameObject, v.AllSpecials, v.SerialFix,
           v.SerialCounter, v.SerialValue,
           CASE WHEN v.EffectNO = 1 THEN round(v.SerialValue, 3) ELSE 0 END,
           CASE WHEN v.EffectNO = -1 THEN round(v.SerialValue, 3) ELSE 0 END,
           round(v.SerialValue * v.EffectNO, 3), v.Effect, v.EffectNO
      FROM Clr.View_InventorySerialObjectsDetail v
      JOIN Tbl_Clr_DefineObject o ON o.Company = v.Company AND o.RecNo = v.RNObject
      JOIN Tbl_Clr_DefineCellar c ON c.Company = v.Company AND c.RecNo = v.RNCellar
     WHERE v.Company = v_company
       AND (coalesce(p_cellar, 0) <= 0 OR v.RNCellar = p_cellar)
       AND v.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND v.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) u);
END $$;
REVOKE ALL ON FUNCTION Main.SP_QueryReportSerial(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_QueryReportSerial(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_QueryReportSerial IS
    'Fills the session user''s rows of the serial analysis report. Called by TFrmSerial_ReportPivot.';
