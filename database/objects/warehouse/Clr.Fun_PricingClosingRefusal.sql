-- Why a warehouse's closing row (1160) may not be valued: the next year's opening of that warehouse was made
-- by the system from it, so a new closing value would no longer be what that year opened with. Null when it
-- may be valued.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingClosingRefusal(p_company integer, p_fiscal varchar, p_drecno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT E'\r\n' || 'سند پایان دوره به دلیل اینکه ابتدای دوره سال بعد بصورت دستی و سیستمی می باشد، قیمت نمی گیرد:'
           || Clr.Fun_PricingRowLine(p_company, p_drecno)
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.DRecNo = p_drecno AND d.DIndexDocument = 1160
       AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument n
                    WHERE n.Company = p_company AND n.FiscalYear = (
                          SELECT f.StartFiscalYear FROM Tbl_Main_DefineFiscalYear f
                           WHERE f.Company = p_company AND f.StartFiscalYear COLLATE "C" > p_fiscal COLLATE "C"
                           ORDER BY f.StartFiscalYear COLLATE "C" LIMIT 1)
                      AND n.IndexDocument = 1001 AND n.RNCellar = d.DRNCellar AND n.IndexBase = 1000
                      AND n.System = 1));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingClosingRefusal(integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingClosingRefusal IS
    'Why a closing row may not be valued (the next year has a system opening of its warehouse), null when it may. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
