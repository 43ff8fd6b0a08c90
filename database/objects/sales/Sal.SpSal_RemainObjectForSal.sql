-- Whether the stock covers an older shop sale: each goods row's quantity in its item's main unit, summed
-- by warehouse and item, against what may still be sold there (Clr.Fun_Clr_ObjectRemainForSale). Any
-- shortage answers OutNumber "-1" with a line a short item in OutMessage; covered answers "1" and an empty
-- message, whatever the caller passed in. An unknown sale answers "-1". The payment asks this again.
CREATE OR REPLACE FUNCTION Sal.SpSal_RemainObjectForSal(p_recno integer, p_company integer, p_fiscal_year varchar,
                                                       INOUT OutNumber varchar DEFAULT '00',
                                                       INOUT OutMessage varchar DEFAULT '')
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_short text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno) THEN
        OutNumber := '-1';
        OutMessage := 'فروش در بانک اطلاعاتی موجود نمی باشد.';
        RETURN;
    END IF;
    SELECT string_agg(format('موجودی کالای "%s" در انبار "%s" کافی نیست (قابل فروش: %s، مقدار فروش: %s)',
                             o.NameObject, c.NameCellar, trim_scale(round(n.Remain::numeric, 3)),
                             trim_scale(round(n.Need, 3))), E'\n' ORDER BY o.CodeObject, c.CodeCellar)
      INTO v_short
      FROM (SELECT l.RNCellar, l.RNObject, sum(Clr.Fun_AutoConvert(l.Qty, l.RNScruple, o.RNScruple, o.RNScruple,
                                                                     o.Each, o.Equal)) AS Need,
                   Clr.Fun_Clr_ObjectRemainForSale(v_company, l.RNCellar, l.RNObject, p_fiscal_year) AS Remain
              FROM Sal.Tbl_StoreSal_List l
              JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject
             WHERE l.Company = v_company AND l.RefRecNo = p_recno AND l.ItemKind = 0
             GROUP BY l.RNCellar, l.RNObject) n
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = n.RNObject
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = v_company AND c.RecNo = n.RNCellar
     WHERE n.Need > n.Remain::numeric;
    OutNumber := CASE WHEN v_short IS NULL THEN '1' ELSE '-1' END;
    OutMessage := coalesce(v_short, '');
END $$;
REVOKE ALL ON FUNCTION Sal.SpSal_RemainObjectForSal(integer, integer, varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SpSal_RemainObjectForSal(integer, integer, varchar, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SpSal_RemainObjectForSal IS
    'Whether the stock covers an older shop sale: "-1" and the shortages, or "1". Called by StoreSalData::fStockCheck and Sal.SP_Tbl_StoreSal_List_Post before a payment.';
