-- The persons the leave window may reserve (p_reserve) or buy back for a month, employment type and
-- insurance, as dbo.SP_Fee_BuyYearsTide chooses them. Days: the leave not yet reserved (reserve) or the
-- leave in reserve (buy-back), in days of p_minutes working minutes (0 days when the calendar gives none);
-- PriorDays and Saved: the leave days in reserve and the leave reserve made before the month (the opening
-- leave and TotVacation, plus reserves, less buy-backs). Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_BuyVacation(p_company integer, p_year integer, p_month integer,
                                                  p_inactive boolean, p_reserve boolean, p_insurance integer,
                                                  p_employee integer, p_minutes integer)
RETURNS TABLE (PersonelCode varchar, PersonelName varchar, Days numeric, PriorDays numeric, Saved numeric,
               FiatCode integer, WorkRecord boolean, ActivePersonel boolean)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT c.PersonelCode, c.PersonelName,
           CASE WHEN coalesce(p_minutes, 0) <= 0 THEN 0
                WHEN p_reserve THEN round((coalesce(p.DVacationTotal, 0) * p_minutes + coalesce(p.HVacationTotal, 0) * 60
                                           + coalesce(p.MVacationTotal, 0))::numeric / p_minutes, 4)
                ELSE round((coalesce(p.DVacationSave, 0) * p_minutes + coalesce(p.HVacationSave, 0) * 60
                            + coalesce(p.MVacationSave, 0))::numeric / p_minutes, 4) END,
           CASE WHEN coalesce(p_minutes, 0) <= 0 THEN 0
                ELSE round((coalesce(p.DVacation, 0) * p_minutes + coalesce(p.HVacation, 0) * 60
                            + coalesce(p.MVacation, 0))::numeric / p_minutes, 4) END
           + coalesce((SELECT sum(CASE WHEN b.IndexKind = 0 THEN b.BuyVacation ELSE -b.BuyVacation END)
                         FROM Tbl_Fee_BuyVacation b
                        WHERE b.Company = p_company AND b.PersonelCode = c.PersonelCode
                          AND (b.Year < p_year OR (b.Year = p_year AND b.Month < p_month))), 0),
           coalesce(p.TotVacation, 0)
           + coalesce((SELECT sum(CASE WHEN b.IndexKind = 0 THEN b.Price ELSE -b.Price END) FROM Tbl_Fee_BuyVacation b
                        WHERE b.Company = p_company AND b.PersonelCode = c.PersonelCode
                          AND (b.Year < p_year OR (b.Year = p_year AND b.Month < p_month))), 0),
           c.FiatCode, c.WorkRecord, c.ActivePersonel
      FROM dbo.SP_Fee_BuyYearsTide(p_company, p_year, p_month, p_inactive, 1, p_insurance, p_employee) c
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = c.PersonelCode
     ORDER BY c.PersonelCode;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_BuyVacation(integer, integer, integer, boolean, boolean, integer, integer,
                                                 integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_BuyVacation IS
    'The candidate persons of the leave reserve and buy-back window for a month. For payroll/reserves.';
