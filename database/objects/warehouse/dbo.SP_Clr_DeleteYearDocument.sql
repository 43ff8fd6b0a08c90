-- Deletes a warehouse's closing (1160, right 1302) or opening (1001, right 1369) document of a fiscal year,
-- rows and header in one transaction, the stock moving back by the rows' trigger. Refused once later
-- documents depend on it: a closing whose rows a document is based on, or whose next year was opened; an
-- opening while a confirmed document of another kind of the warehouse stands in the year.
DROP FUNCTION IF EXISTS dbo.SP_Clr_DeleteYearDocument(integer, text, integer, integer);
CREATE FUNCTION dbo.SP_Clr_DeleteYearDocument(p_kind integer, p_fiscal_year text, p_cellar integer,
                                              p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_recno integer;
    v_name text;
BEGIN
    IF p_kind NOT IN (1001, 1160) THEN
        RAISE EXCEPTION 'نوع سند انبار نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_kind WHEN 1160 THEN 1302 ELSE 1369 END);
    SELECT c.NameCellar INTO v_name FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = p_cellar FOR UPDATE;
    IF p_kind = 1160 THEN
        SELECT d.RecNo INTO v_recno FROM Tbl_Clr_HeadDocument d
         WHERE d.Company = v_company AND d.RNCellar = p_cellar AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = 1160
         ORDER BY d.RecNo LIMIT 1 FOR UPDATE;
        IF v_recno IS NULL THEN
            RAISE EXCEPTION 'سند پایان دوره صادر نشده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailDocument b
                     ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = 1160
                    WHERE d.Company = v_company AND d.RefRecNo = v_recno)
           OR dbo.Fun_Clr_OpeningDocument(v_company, (SELECT min(y.StartFiscalYear) FROM Tbl_Main_DefineFiscalYear y
                                                       WHERE y.Company = v_company AND y.StartFiscalYear > p_fiscal_year),
                                          p_cellar) IS NOT NULL THEN
            RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        v_recno := dbo.Fun_Clr_OpeningDocument(v_company, p_fiscal_year, p_cellar);
        IF v_recno IS NULL THEN
            RAISE EXCEPTION 'سند ابتدای دوره صادر نشده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                    WHERE d.Company = v_company AND d.RNCellar = p_cellar AND d.FiscalYear = p_fiscal_year
                      AND d.IndexDocument <> 1001 AND d.IndexState > 1)
           OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailDocument b
                        ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = 1001
                       WHERE d.Company = v_company AND d.RefRecNo = v_recno) THEN
            RAISE EXCEPTION '%', 'به دلیل تایید اسناد انبار "' || v_name || '" امکان حذف سند وجود ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DeleteConfirmed', true);
    DELETE FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_company AND d.RefRecNo = v_recno;
    DELETE FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = v_recno;
    PERFORM Main.SP_SwitchRule('Clr.DeleteConfirmed', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_DeleteYearDocument(integer, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_DeleteYearDocument(integer, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_DeleteYearDocument IS
    'Deletes the closing or opening document of a warehouse for a fiscal year. Called by the year closing and opening windows.';
