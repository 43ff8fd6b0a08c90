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
    v_rows := Sal.Fun_StoreSal_EngineRows(v_company, p_recno);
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
               Sal.Fun_StoreSal_EngineDocument(v_sale),
               v_rows, v_choices) e
     WHERE e.LineKind = 1
     ORDER BY e.RowKey, e.CalOrdering, e.RefBelong;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_Factors(integer, integer, numeric, jsonb, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_Factors(integer, integer, numeric, jsonb, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_Factors IS
    'The amount factors of an older shop sale valued over its rows by Sal.SP_BelongTODetailDocument. Called by Sal.SP_Tbl_StoreSal_OptionalAvamel_Post, Sal.SP_StoreSal_DeleteAvamel and the sale''s amount factor window.';
