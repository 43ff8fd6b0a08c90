-- Stores an amount factor on an older shop sale: every amount factor of the sale is valued again over its
-- rows (Sal.Fun_StoreSal_Factors, the sales' factor evaluation) with this factor and the user's parameters
-- (p_parameter one for all its rows, p_rows [{"Radif": n, "Parameter": p}] set by hand on a row), and the
-- values the server found replace the sale's stored factor rows; the rows' totals follow
-- (Sal.SP_StoreSal_RowAmounts). A factor the sale does not hold yet must be an active optional amount
-- factor; one it holds is changed only with right 3120. A sale whose total would fall below zero is refused
-- with nothing stored. Right 3390; only an open sale (Sal.Trg_StoreSal_Parts_State). Company and user from
-- the session; the installation role names the company. p_version: the sale's version (sal.storesal) as
-- its window read it, checked under the sale's lock (SQLSTATE TV001 for a sale changed or deleted since).
-- Result: the factor's rows stored.
DROP FUNCTION IF EXISTS Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(integer, integer, numeric, jsonb, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(p_recno integer, p_belong integer,
                                                                   p_parameter numeric DEFAULT NULL,
                                                                   p_rows jsonb DEFAULT NULL,
                                                                   p_company integer DEFAULT NULL,
                                                                   p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_factor record;
    v_stored boolean;
    v_lines jsonb;
    v_count integer;
BEGIN
    IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3390) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
    SELECT b.RecNo, b.BelongName, b.IsActive, b.IndexDocumentUse, b.IndexBelongType, b.IndexValue,
           b.IndexRelation, g.IndexEffectType
      INTO v_factor
      FROM Sal.Tbl_DefineBelong b JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
     WHERE b.Company = v_company AND b.RecNo = p_belong FOR KEY SHARE OF b;
    IF NOT FOUND OR v_factor.IndexEffectType <> 2 THEN
        RAISE EXCEPTION 'عامل انتخابی نامعتبر است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_stored := EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_Avamel a
                         WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.RefBelong = p_belong);
    IF v_stored THEN
        IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3120) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSIF v_factor.IsActive IS DISTINCT FROM 1 OR v_factor.IndexDocumentUse IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'عامل «%» از عوامل اختیاری فعال نیست.', v_factor.BelongName USING ERRCODE = 'check_violation';
    END IF;
    -- A deduction typed as one amount for the sale is measured against what the sale comes to without it.
    IF v_factor.IndexBelongType = 2 AND v_factor.IndexValue = 1 AND v_factor.IndexRelation NOT IN (2, 4)
       AND p_parameter > Sal.Fun_StoreSal_Total(v_company, p_recno, p_belong) THEN
        RAISE EXCEPTION '%', 'مبلغ سند منفی می شود.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT coalesce(jsonb_agg(to_jsonb(e)), '[]') INTO v_lines
      FROM Sal.Fun_StoreSal_Factors(p_recno, p_belong, p_parameter, p_rows, false, v_company) e;
    PERFORM Sal.SP_StoreSal_StoreFactors(v_company, p_recno, v_lines);
    SELECT count(*) INTO v_count FROM Sal.Tbl_StoreSal_Avamel a
     WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.RefBelong = p_belong;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(integer, integer, numeric, jsonb, integer, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(integer, integer, numeric, jsonb, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Tbl_StoreSal_OptionalAvamel_Post IS
    'Stores an amount factor on an older shop sale with every factor of the sale valued again by the server. Called by the amount factor window (StoreFactorsData::fSave) and Sal.SP_StoreSal_Discount.';
