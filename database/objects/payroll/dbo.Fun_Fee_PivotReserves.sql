-- The payroll analytic report's reserve areas (pivot reports 7578 years of service, 7579 the bonus, 7580
-- leave) over dbo.View_Fee_Reserves: a row per stored row of the kind ('Years', 'Tide', 'Vacation') of the
-- session company up to the period's end, with the person and the decree. Rows before the period count
-- only into the opening (FirstValue, under the month label of month 0): reserves less buy-backs in days.
-- In the period a reserve's days go to BuyYears and its amount to PriceBuyYears, a buy-back's days to
-- SaveYears; PriceSaveYears is what stays of the amount (reserves less buy-backs) and RestYears the days
-- left (FirstValue + BuyYears - SaveYears). The bonus's days, gross, tax and net go to BuyTide,
-- PriceTide, PriceTax and PayTide. Each row is read only under its work's right
-- (dbo.Fun_Fee_ReserveRight), so a user without the buy-back right sees no buy-back in any sum; the
-- report's right (757) is asked here too for a direct call. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PivotReserves(p_kind varchar, p_start varchar, p_end varchar)
RETURNS SETOF dbo.Typ_Fee_PivotReserve
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, NULL) p;
    RETURN QUERY
    SELECT r.PersonelCode, a.CodePersona::varchar, a.NamePersona::varchar, a.FamilyPersona::varchar,
           cc.NameCostCenter::varchar, e.EmployeeName,
           CASE WHEN w.Inside THEN r.Year::text ELSE '' END,
           dbo.Fun_Fee_PivotMonthLabel(CASE WHEN w.Inside THEN r.Month::integer ELSE 0 END),
           CASE WHEN w.Inside THEN r.FiatCode::text ELSE '' END,
           CASE WHEN w.Inside THEN 0 ELSE w.Signed END,
           CASE WHEN w.Inside AND r.IndexKind = 0 THEN r.Days ELSE 0 END,
           CASE WHEN w.Inside AND r.IndexKind <> 0 THEN r.Days ELSE 0 END,
           w.Signed,
           CASE WHEN w.Inside AND r.IndexKind = 0 THEN r.Price ELSE 0 END,
           CASE WHEN w.Inside THEN CASE WHEN r.IndexKind = 0 THEN r.Price ELSE -r.Price END ELSE 0 END,
           CASE WHEN w.Inside THEN r.Days ELSE 0 END, CASE WHEN w.Inside THEN r.Price ELSE 0 END,
           CASE WHEN w.Inside THEN r.PriceTax ELSE 0 END, CASE WHEN w.Inside THEN r.Pay ELSE 0 END
      FROM dbo.View_Fee_Reserves r
     CROSS JOIN LATERAL (SELECT r.Year * 100 + r.Month >= v_from AS Inside,
                                CASE WHEN p_kind = 'Tide' THEN 0
                                     WHEN r.IndexKind = 0 THEN r.Days ELSE -r.Days END AS Signed) w
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = r.Company AND p.PersonelCode = r.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = r.Company AND e.EmployeeCode = r.EmployeeCode
      LEFT JOIN Tbl_Fee_FiatMaster fm
        ON fm.Company = r.Company AND fm.PersonelCode = r.PersonelCode AND fm.FiatCode = r.FiatCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = r.Company AND cc.RecNo = fm.RNCostCenter
     WHERE r.Company = Main.Fun_SessionCompany() AND r.Kind = p_kind AND r.Year * 100 + r.Month <= v_to
       -- The bonus's opening is no figure of its own: only its period's rows.
       AND (p_kind <> 'Tide' OR r.Year * 100 + r.Month >= v_from)
       AND (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(dbo.Fun_Fee_ReserveRight(p_kind, r.IndexKind)));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotReserves(varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotReserves(varchar, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotReserves IS
    'The years-of-service, bonus or leave rows of a period with their opening, the body of the payroll analytic report''s reserve areas. Read by dbo.Fun_Fee_PivotYears, dbo.Fun_Fee_PivotTide and dbo.Fun_Fee_PivotVacation.';
