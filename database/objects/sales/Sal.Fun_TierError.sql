-- The message of what is wrong with one tier of a condition item, null when nothing is; the words of the
-- range and the value follow the condition's base (1 quantity, 2 amount) and the factor's value kind.
-- p_quantity: a quantity factor (its tiers name the gift: a goods item from a warehouse, or a service).
-- Tiers of an amount factor's item do not overlap; that is checked over the item's tiers elsewhere.
CREATE OR REPLACE FUNCTION Sal.Fun_TierError(p_quantity boolean, p_value integer, p_base integer,
                                             p_low numeric, p_high numeric, p_each numeric, p_amount numeric,
                                             p_kind integer, p_cellar integer, p_object integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_low text := CASE WHEN p_base = 1 THEN 'از مقدار' ELSE 'از مبلغ' END;
    v_high text := CASE WHEN p_base = 1 THEN 'تا مقدار' ELSE 'تا مبلغ' END;
    v_word text := CASE WHEN p_quantity THEN 'مقدار' WHEN p_value = 1 THEN 'مبلغ' WHEN p_value = 2 THEN 'درصد'
                        ELSE 'فی' END;
BEGIN
    IF p_quantity AND p_kind = 1 AND p_cellar IS NULL THEN
        RETURN 'انبار را مشخص کنید.';
    ELSIF p_quantity AND (p_object IS NULL OR p_kind IS NULL) THEN
        RETURN CASE WHEN p_kind = 2 THEN 'کد خدمات را وارد کنید.' ELSE 'کد کالا را وارد کنید.' END;
    ELSIF NOT p_quantity AND num_nonnulls(p_cellar, p_object) > 0 THEN
        RETURN 'عامل ریالی کالا یا خدمات رایگان ندارد.';
    ELSIF coalesce(p_low, 0) <= 0 THEN
        RETURN v_low || ' را وارد کنید';
    ELSIF coalesce(p_high, 0) <= 0 THEN
        RETURN v_high || ' را وارد کنید';
    ELSIF p_amount IS NULL OR p_amount < 0 THEN
        RETURN v_word || ' را وارد کنید';
    ELSIF p_high < p_low THEN
        RETURN v_low || ' باید کوچکتر از ' || v_high || ' باشد';
    ELSIF NOT p_quantity AND p_value = 2 AND p_amount > 100 THEN
        RETURN v_word || ' نمی تواند بزرگتر از 100 باشد.';
    ELSIF coalesce(p_each, 0) <= 0 THEN
        RETURN 'هر را وارد کنید';
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION Sal.Fun_TierError IS
    'What is wrong with a tier of a factor condition, as the conditions window says it; null when nothing. Called by Sal.SP_SaveClause and Trg_Sal_DetailStepwise_Check.';
