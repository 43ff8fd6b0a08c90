-- Removes a person's bonus, years or leave row of a month and kind (the windows' removal), under the same
-- rules as dbo.SP_Fee_SaveReserves: the work's right, the session's company, dbo.Fun_Fee_ReserveRefusal (a
-- posted row is never removed); the person's running totals are put back (dbo.SP_Fee_MoveReserveTotals).
-- Returns whether a row went.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteReserve(p_kind varchar, p_company integer, p_person varchar,
                                                    p_year integer, p_month integer, p_index integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_why text;
    v_count integer;
    v_row record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF dbo.Fun_Fee_ReserveRight(p_kind, p_index) IS NULL THEN
        RAISE EXCEPTION 'نوع محاسبه معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, dbo.Fun_Fee_ReserveRight(p_kind, p_index));
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    v_why := dbo.Fun_Fee_ReserveRefusal(p_kind, p_company, p_person, p_year, p_month, p_index);
    IF v_why IS NOT NULL THEN
        RAISE EXCEPTION '%', v_why USING ERRCODE = 'check_violation';
    END IF;
    SELECT r.Days, r.EmployeeCode INTO v_row FROM dbo.View_Fee_Reserves r
     WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person AND r.Year = p_year
       AND r.Month = p_month AND r.IndexKind = p_index;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buy' || lower(p_kind), true);
    IF p_kind = 'Tide' THEN
        DELETE FROM Tbl_Fee_BuyTide WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                      AND Month = p_month AND CalculateType = p_index;
    ELSIF p_kind = 'Years' THEN
        DELETE FROM Tbl_Fee_BuyYears WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                       AND Month = p_month AND IndexKind = p_index;
    ELSE
        DELETE FROM Tbl_Fee_BuyVacation WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                          AND Month = p_month AND IndexKind = p_index;
    END IF;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buy' || lower(p_kind), false);
    IF v_count > 0 THEN
        PERFORM dbo.SP_Fee_MoveReserveTotals(p_kind, p_company, p_person, p_year, p_month, v_row.EmployeeCode,
                                             p_index, v_row.Days, 0);
    END IF;
    RETURN v_count > 0;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteReserve(varchar, integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteReserve(varchar, integer, varchar, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteReserve IS
    'Removes a person''s bonus, years or leave row of a month. For payroll/reserves.';
