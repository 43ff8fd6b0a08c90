-- The outside system's lines dated between the two dates (inclusive; no end date: to the fiscal year's
-- end) staged as the session user's reception rows with the references of the user's template p_row_id;
-- the user's earlier staging rows go first. Runs as the caller, so the staging rows' right (7080) and row
-- security hold. Returns the rows staged.
CREATE OR REPLACE FUNCTION dbo.SP_Mac_ReceiveDataFromPelorinSystem(p_row_id integer, p_from varchar,
                                                                  p_to varchar)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUser();
    m Tbl_Mac_SetupMacro%ROWTYPE;
    v_count integer;
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO m FROM Tbl_Mac_SetupMacro t WHERE t.Company = v_company AND t.UserID = v_user
       AND t.RowId = p_row_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'الگو انتخاب نشده!' USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM Tbl_Mac_TempImportFromExcel WHERE Company = v_company AND UserID = v_user;
    INSERT INTO Tbl_Mac_TempImportFromExcel (Company, UserID, Row, KindOfService, RefPeriod, RefActivity,
        RefStation, RefShift, RefCellarUse, RefCellarPro, RefProcess, RefForm, RefSaleCenter, RefSaleMethod,
        RefDeliverySite, isUsePor, IsUseClr, IsUseSal, DocumentNo, DocumentDate, FinalNo, CustomerCode,
        CodeProject, Des, CodeObject, BarCode, Qty, Rate, RNScruple, CodeValuta)
    SELECT v_company, v_user, o.Row, o.KindOfService, m.RefPeriod, m.RefActivity, m.RefStation, m.RefShift,
           m.RefCellarUse, m.RefCellarPro, m.RefProcess, m.RefForm, m.RefSaleCenter, m.RefSaleMethod,
           m.RefDeliverySite, m.isUsePor, m.IsUseClr, m.IsUseSal, o.DocumentNo, o.DocumentDate, o.FinalNo,
           o.CustomerCode, o.CodeProject, o.Des, o.CodeObject, o.BarCode, o.Qty, o.Rate, o.RNScruple,
           o.CodeValuta
      FROM Tbl_Mac_OutsideSystemRows o
     WHERE o.Company = v_company AND o.DocumentDate >= p_from
       AND (coalesce(p_to, '') = '' OR o.DocumentDate <= p_to)
     ORDER BY o.DocumentDate, o.DocumentNo, o.Row, o.Id;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Mac_ReceiveDataFromPelorinSystem(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Mac_ReceiveDataFromPelorinSystem(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Mac_ReceiveDataFromPelorinSystem IS
    'Stages the outside system''s sale lines of a date range for the session user''s macro reception (right 7080 on the staging rows).';
