-- A group voucher line's one detail account and its kind, from its detail columns in the order of the
-- kinds (the first set one); both null when it has none. A plain SQL function, inlined where it is used.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_LineDetail(p_other integer, p_persona integer, p_company integer,
                                                  p_credibility integer, p_account_bank integer,
                                                  p_cellar integer, p_asset integer, p_cash integer,
                                                  p_sale_group_object integer, p_sale_group_customer integer)
RETURNS TABLE (Detail integer, Kind integer) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(nullif(p_other, 0), nullif(p_persona, 0), nullif(p_company, 0), nullif(p_credibility, 0),
                    nullif(p_account_bank, 0), nullif(p_cellar, 0), nullif(p_asset, 0), nullif(p_cash, 0),
                    nullif(p_sale_group_object, 0), nullif(p_sale_group_customer, 0)),
           CASE WHEN coalesce(p_other, 0) <> 0 THEN 1 WHEN coalesce(p_persona, 0) <> 0 THEN 2
                WHEN coalesce(p_company, 0) <> 0 THEN 3 WHEN coalesce(p_credibility, 0) <> 0 THEN 6
                WHEN coalesce(p_account_bank, 0) <> 0 THEN 7 WHEN coalesce(p_cellar, 0) <> 0 THEN 9
                WHEN coalesce(p_asset, 0) <> 0 THEN 10 WHEN coalesce(p_cash, 0) <> 0 THEN 11
                WHEN coalesce(p_sale_group_object, 0) <> 0 THEN 12
                WHEN coalesce(p_sale_group_customer, 0) <> 0 THEN 13 END
$$;

COMMENT ON FUNCTION dbo.Fun_Arm_LineDetail IS
    'A group voucher line''s detail account and its kind. Called by dbo.Fun_Arm_StandardLinesFor and dbo.Fun_Arm_PerusalSums.';
