-- Opens a warehouse's fiscal year (right 1304) in one transaction: an opening document (1001) dated on the
-- year's first day, saved through the warehouse save in the user's name, with one row per row of the
-- previous year's closing document whose item has no opening row yet, carrying its quantity, attribute text,
-- place and dates, and (unless p_no_base) naming it as base; then confirmed and marked as the system's.
DROP FUNCTION IF EXISTS dbo.SP_Clr_OpenYear(text, integer, boolean, integer);
CREATE FUNCTION dbo.SP_Clr_OpenYear(p_fiscal_year text, p_cellar integer, p_no_base boolean DEFAULT false,
                                    p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_before text;
    v_closing Tbl_Clr_HeadDocument%ROWTYPE;
    v_lines jsonb;
    v_recno integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1304);
    PERFORM 1 FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = p_cellar FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                                 WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year) THEN
        RAISE EXCEPTION 'انبار یا سال مالی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF dbo.Fun_Clr_OpeningDocument(v_company, p_fiscal_year, p_cellar) IS NOT NULL THEN
        RAISE EXCEPTION 'سند ابتدای دوره صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT max(y.StartFiscalYear) INTO v_before FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear < p_fiscal_year;
    SELECT * INTO v_closing FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = v_company AND d.RNCellar = p_cellar AND d.FiscalYear = v_before AND d.IndexDocument = 1160
     ORDER BY d.RecNo LIMIT 1;
    IF p_no_base AND v_closing.IndexState >= 3 THEN
        RAISE EXCEPTION 'سند پایان دوره سال قبل ریالی شده است و سند ابتدای دوره سال جاری نمی تواند بدون مبنا باشد'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT jsonb_agg(jsonb_build_object('RNObject', r.RNObject, 'RNScruple', r.RNScruple, 'Value', r.Value,
                                        'RNPhysical', r.RNPhysical, 'SerialObject', r.SerialObject,
                                        'PrDate', r.PrDate, 'ExDate', r.ExDate, 'Des', 'ابتدای دوره')
                     || CASE WHEN p_no_base THEN '{}'::jsonb
                             ELSE jsonb_build_object('IndexAdvert', 1160, 'RecNoAdvert', r.DRecNo,
                                                     'AdvertNo', v_closing.DocumentNo) END
                     ORDER BY r.Row, r.DRecNo)
      INTO v_lines
      FROM Tbl_Clr_DetailDocument r
     WHERE r.Company = v_company AND r.RefRecNo = v_closing.RecNo
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument o
                        WHERE o.Company = v_company AND o.DRNCellar = p_cellar AND o.DFiscalYear = p_fiscal_year
                          AND o.DIndexDocument = 1001 AND o.RNObject = r.RNObject);
    IF v_lines IS NULL THEN
        RAISE EXCEPTION 'سند پایان دوره سال قبل صادر نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    v_recno := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', v_company, 'IndexDocument', 1001, 'FiscalYear', p_fiscal_year,
                           'DocumentDate', p_fiscal_year, 'RNCellar', p_cellar, 'IndexBase',
                           CASE WHEN p_no_base THEN 1000 ELSE 1160 END, 'AutoPrice', 1, 'System', 1),
        v_lines);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 2 WHERE d.Company = v_company AND d.RefRecNo = v_recno;
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = 2, SeconderID = v_actor.UserID, System = 1
     WHERE h.Company = v_company AND h.RecNo = v_recno;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_OpenYear(text, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_OpenYear(text, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_OpenYear IS
    'Issues the opening document of a warehouse for a fiscal year from the previous year''s closing; returns its RecNo. Called by the year opening window.';
