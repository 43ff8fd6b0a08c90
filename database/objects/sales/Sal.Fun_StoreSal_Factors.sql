-- The amount factors of an older shop sale valued over its rows as stored, by the sales' factor evaluation
-- (Sal.SP_BelongTODetailDocument) on the sale's date, customer, centre, method and site. The factors are
-- those stored for the sale (with the parameters set by hand on them) and the mandatory ones; p_belong adds
-- a factor (or, with p_drop, leaves a stored one out), p_parameter is one parameter for all its rows and
-- p_rows [{"Radif": n, "Parameter": p}] a row's parameter set by hand; with neither, its stored hand-set
-- parameters stay. Gift rows are passed over. Read as the user; the installation role names the company.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_Factors(p_recno integer, p_belong integer DEFAULT NULL,
                                                    p_parameter numeric DEFAULT NULL, p_rows jsonb DEFAULT NULL,
                                                    p_drop boolean DEFAULT false, p_company integer DEFAULT NULL)
RETURNS TABLE (Radif integer, RefBelong integer, IndexType integer, SumAmount numeric, Amount numeric,
               AmountBelong numeric, IsChange smallint)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_sale Sal.Tbl_StoreSal%ROWTYPE;
    v_rows jsonb;
    v_choices jsonb;
BEGIN
    SELECT * INTO v_sale FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF p_rows IS NOT NULL AND jsonb_typeof(p_rows) <> 'array' THEN
        RAISE EXCEPTION 'ردیف‌های عامل نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT coalesce(jsonb_agg(jsonb_build_object(
               'Key', l.Radif, 'Row', l.Radif, 'Kind', l.ItemKind + 1, 'Object', l.RNObject, 'Scruple', l.RNScruple,
               'PriScruple', coalesce(o.RNScruple, v.RNScruple, l.RNScruple), 'ForScruple', o.RNSecScruple,
               'Qty', l.Qty,
               'PriQty', CASE WHEN o.RNSecScruple IS NOT NULL AND l.RNScruple = o.RNSecScruple
                              THEN round(l.Qty * o.Each / nullif(o.Equal, 0), 3) ELSE l.Qty END,
               'ForQty', CASE WHEN o.RNSecScruple IS NULL THEN 0 WHEN l.RNScruple = o.RNSecScruple THEN l.Qty
                              ELSE round(l.Qty * o.Equal / nullif(o.Each, 0), 3) END,
               'Rate', l.Rate) ORDER BY l.Radif), '[]')
      INTO v_rows
      FROM Sal.Tbl_StoreSal_List l
      LEFT JOIN Tbl_Clr_DefineObject o ON l.ItemKind = 0 AND o.Company = l.Company AND o.RecNo = l.RNObject
      LEFT JOIN Sal.Tbl_DefineService v ON l.ItemKind = 1 AND v.Company = l.Company AND v.RecNo = l.RNObject
     WHERE l.Company = v_company AND l.RefRecNo = p_recno AND NOT l.IsGift;
    SELECT coalesce(jsonb_agg(x.c), '[]') INTO v_choices
      FROM (SELECT DISTINCT jsonb_build_object('Belong', a.RefBelong) AS c
              FROM Sal.Tbl_StoreSal_Avamel a
             WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.RefBelong IS DISTINCT FROM p_belong
            UNION ALL
            SELECT jsonb_build_object('Belong', a.RefBelong, 'Key', a.Radif, 'Parameter', a.Amount)
              FROM Sal.Tbl_StoreSal_Avamel a
             WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.IsChange = 1 AND a.Amount IS NOT NULL
               AND (a.RefBelong IS DISTINCT FROM p_belong
                    OR (NOT p_drop AND p_parameter IS NULL AND p_rows IS NULL))
            UNION ALL
            SELECT jsonb_build_object('Belong', p_belong) WHERE p_belong IS NOT NULL AND NOT p_drop
            UNION ALL
            SELECT jsonb_build_object('Belong', p_belong, 'Parameter', p_parameter)
             WHERE p_belong IS NOT NULL AND NOT p_drop AND p_parameter IS NOT NULL
            UNION ALL
            SELECT jsonb_build_object('Belong', p_belong, 'Key', (e ->> 'Radif')::integer,
                                      'Parameter', (e ->> 'Parameter')::numeric)
              FROM jsonb_array_elements(coalesce(p_rows, '[]')) e
             WHERE p_belong IS NOT NULL AND NOT p_drop) x;
    RETURN QUERY
    SELECT e.RowKey, e.RefBelong, e.IndexType, e.SumAmount, e.Amount, e.AmountBelong, e.IsChange
      FROM Sal.SP_BelongTODetailDocument(v_company,
               jsonb_build_object('Date', v_sale.MyDate,
                                  'Customer', CASE WHEN v_sale.CustomCode ~ '^[0-9]{1,9}$' THEN v_sale.CustomCode::integer END,
                                  'SaleCenter', v_sale.RefSaleCenter, 'SaleMethod', v_sale.RefSaleMethod,
                                  'DeliverySite', v_sale.RefDeliverySite, 'Process', v_sale.RefProcess),
               v_rows, v_choices) e
     WHERE e.LineKind = 1
     ORDER BY e.RowKey, e.CalOrdering, e.RefBelong;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_Factors(integer, integer, numeric, jsonb, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_Factors(integer, integer, numeric, jsonb, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_Factors IS
    'The amount factors of an older shop sale valued over its rows by Sal.SP_BelongTODetailDocument. Called by Sal.SP_Tbl_StoreSal_OptionalAvamel_Post, Sal.SP_StoreSal_DeleteAvamel and the sale''s amount factor window.';
