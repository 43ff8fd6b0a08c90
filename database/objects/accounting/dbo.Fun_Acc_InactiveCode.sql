-- The refusal for a voucher line that uses an inactive account: the first inactive one of its Moein,
-- detail account, cost centre and project (keys), named by its code; null when all are active or absent.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_InactiveCode(p_company integer, p_moein integer, p_formal integer,
                                                    p_costcenter integer, p_project integer)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
BEGIN
    SELECT 'کد معین "' || m.CodeMoein INTO v_code FROM Tbl_Acc_DefineMoein m
     WHERE m.Company = p_company AND m.RecNo = p_moein AND m.Active = 0;
    IF v_code IS NULL THEN
        SELECT 'کد تفضیلی "' || f.CodeFormal INTO v_code FROM View_Acc_ListFormal f
         WHERE f.Company = p_company AND f.RecNo = p_formal AND f.Active = 0 LIMIT 1;
    END IF;
    IF v_code IS NULL THEN
        SELECT 'کد مرکز هزینه "' || c.CodeCostCenter INTO v_code FROM Tbl_Acc_DefineCostCenter c
         WHERE c.Company = p_company AND c.RecNo = p_costcenter AND c.Active = 0;
    END IF;
    IF v_code IS NULL THEN
        SELECT 'کد فعالیت "' || p.CodeProject INTO v_code FROM Tbl_Acc_DefineProject p
         WHERE p.Company = p_company AND p.RecNo = p_project AND p.Active = 0;
    END IF;
    RETURN v_code || '" غیر فعال می باشد.';
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_InactiveCode(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_InactiveCode IS
    'The message naming a voucher line''s first inactive account. Called by the voucher entry and auxiliary-system windows.';
