-- A tag header of the actor's company, locked for the caller's transaction, with its period and its method's number of counts;
-- raises when there is none. Every change of a tag or its counts takes this lock first, so two users never
-- number, count or settle one tag at once.
DROP FUNCTION IF EXISTS Clr.Fun_LockedTag(integer, integer);
CREATE FUNCTION Clr.Fun_LockedTag(p_company integer, p_header integer,
    OUT RecNo integer, OUT RNCellar integer, OUT RNPhysical integer, OUT Status integer, OUT RNExcess integer,
    OUT RNLack integer, OUT FiscalYear text, OUT DatePeriod text, OUT Count integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    t Tbl_Clr_HeadSupplyTag%ROWTYPE;
BEGIN
    SELECT * INTO t FROM Tbl_Clr_HeadSupplyTag h WHERE h.Company = p_company AND h.RecNo = p_header FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تگ انبارگردانی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.FiscalYear, p.DatePeriod INTO FiscalYear, DatePeriod FROM Tbl_Clr_PeriodInventory p
     WHERE p.Company = p_company AND p.RecNo = t.RefPeriod;
    SELECT x.Count INTO Count FROM Tbl_Clr_CellarMethod x WHERE x.Company = p_company AND x.RecNo = t.RNMethod;
    RecNo := t.RecNo;
    RNCellar := t.RNCellar;
    RNPhysical := t.RNPhysical;
    Status := t.Status;
    RNExcess := t.RNExcess;
    RNLack := t.RNLack;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LockedTag(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_LockedTag IS
    'Locks a tag header and returns it with its period and method. Called by the stock-taking functions.';
