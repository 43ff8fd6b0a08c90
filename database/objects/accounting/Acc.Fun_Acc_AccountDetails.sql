-- The detail accounts a voucher line names: the kind of each reference it holds (1 other, 2 persona,
-- 3 company, 4 cost centre, 5 project, 6 credibility, 7 bank account, 9 warehouse, 10 asset, 11 cash,
-- 12 goods sales group, 13 customer sales group) and its key.
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_AccountDetails(
    p_other integer, p_persona integer, p_company integer, p_costcenter integer, p_project integer,
    p_credibility integer, p_accountbank integer, p_cellar integer, p_asset integer, p_cash integer,
    p_salegroupobject integer, p_salegroupcustomer integer)
RETURNS TABLE (DetailKind smallint, RNDetail integer) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT v.k::smallint, v.r
      FROM (VALUES (1, p_other), (2, p_persona), (3, p_company), (4, p_costcenter), (5, p_project),
                   (6, p_credibility), (7, p_accountbank), (9, p_cellar), (10, p_asset), (11, p_cash),
                   (12, p_salegroupobject), (13, p_salegroupcustomer)) v(k, r)
     WHERE coalesce(v.r, 0) <> 0
$$;

COMMENT ON FUNCTION Acc.Fun_Acc_AccountDetails IS
    'The detail accounts (kind, key) of a voucher line''s references. Used by the kept detail balances.';
