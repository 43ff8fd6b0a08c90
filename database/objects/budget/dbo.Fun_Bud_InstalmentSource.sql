-- The forecast row or day an instalment schedule spreads (kind 1 a sales day, 4 a purchase day, 2 a
-- resource row, 3 a use row; p_drecno the day of kinds 1 and 4): its date, the name shown, the amount to
-- spread (the deferred part: NORecovery or NOPay, the whole net amount while the day has no split; a
-- resource's amount; a use's instalment part), a resource's interest and its period. No row when the day
-- or row is not the company's or not of the row.
DROP FUNCTION IF EXISTS dbo.Fun_Bud_InstalmentSource(integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_InstalmentSource(p_company integer, p_recno integer, p_drecno integer,
                                                        p_kind integer)
RETURNS TABLE (PersianDate varchar, NameObject varchar, Total numeric, RNPeriod integer, Interest numeric)
LANGUAGE sql STABLE AS $$
    SELECT c.PersianDate, coalesce(o.NameObject, v.ServiceName)::varchar,
           coalesce(d.NORecovery, coalesce(d.Qty, 0) * coalesce(d.Rate, 0) + coalesce(d.RialTax, 0)
                                  + coalesce(d.RialToll, 0) - coalesce(d.Discount, 0)), s.RefMaster, NULL::numeric
      FROM dbo.Tbl_Bud_SalObjectDetail d
      JOIN dbo.Tbl_Bud_SalObject s ON s.Company = d.Company AND s.RecNo = d.RNSalObject
      JOIN dbo.Tbl_Cos_Calendar c ON c.Id = d.RNCalendar
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject AND s.KindOfService = 1
      LEFT JOIN Sal.Tbl_DefineService v ON v.Company = s.Company AND v.RecNo = s.RNObject AND s.KindOfService = 2
     WHERE p_kind = 1 AND d.Company = p_company AND d.DRecNo = p_drecno AND s.RecNo = p_recno
    UNION ALL
    SELECT c.PersianDate, o.NameObject::varchar,
           coalesce(d.NOPay, coalesce(d.QtyBuy, 0) * coalesce(d.RateBuy, 0) + coalesce(d.RialTax, 0)
                             + coalesce(d.RialToll, 0)), s.RefMaster, NULL::numeric
      FROM dbo.Tbl_Bud_BuyObjectDetail d
      JOIN dbo.Tbl_Bud_BuyObject s ON s.Company = d.Company AND s.RecNo = d.RNBuyObject
      JOIN dbo.Tbl_Cos_Calendar c ON c.Id = d.RNCalendar
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject
     WHERE p_kind = 4 AND d.Company = p_company AND d.DRecNo = p_drecno AND s.RecNo = p_recno
    UNION ALL
    SELECT c.PersianDate, r.Name::varchar, s.Tot, s.RNPeriod, s.ProfitPrice
      FROM dbo.Tbl_Bud_EstimateRecieveResource s
      JOIN dbo.Tbl_Cos_Calendar c ON c.Id = s.RNCalendar
      LEFT JOIN dbo.Tbl_Bud_DefineResource r ON r.Company = s.Company AND r.RecNo = s.RNResource
     WHERE p_kind = 2 AND s.Company = p_company AND s.RecNo = p_recno
    UNION ALL
    SELECT c.PersianDate, u.Name::varchar, s.ProfitPrice, s.RNPeriod, NULL::numeric
      FROM dbo.Tbl_Bud_EstimateRecieveCosts s
      JOIN dbo.Tbl_Cos_Calendar c ON c.Id = s.RNCalendar
      LEFT JOIN dbo.Tbl_Bud_DefineCosts u ON u.Company = s.Company AND u.RecNo = s.RNCosts
     WHERE p_kind = 3 AND s.Company = p_company AND s.RecNo = p_recno
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_InstalmentSource(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_InstalmentSource IS
    'The date, name and amount to schedule of a sales or purchase day, a resource or a use. Called by TForm_Bud_RecoverySalObject and dbo.SP_Bud_SaveRecoveryInstallMents.';
