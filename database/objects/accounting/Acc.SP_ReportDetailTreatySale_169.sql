-- The sale contracts of the seasonal purchase and sale file: replaces the session user's rows of
-- Acc.Tbl_TempDetailTreatySale169 with one row per sale invoice or return of the period that names a
-- contract (forms of special 2 and 3; gifts and void documents left out): the contract's party, number,
-- subject, first line's date and total (its lines, a decrease taken off), the document as the contract's
-- status statement and receipt, its gross amount, discounts as deductions, tax and duty, the currency of
-- its rows (the rate is the rial amount over the currency amount) and its voucher. p_group is taken for
-- the report's common call and not read. Company and user are the session's; needs right 510. Returns the
-- rows made.
DROP FUNCTION IF EXISTS Acc.SP_ReportDetailTreatySale_169(integer, varchar, varchar, integer);
CREATE FUNCTION Acc.SP_ReportDetailTreatySale_169(p_company integer, p_start varchar, p_end varchar,
                                                  p_group integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, Acc, pg_temp AS $$
DECLARE
    v_user integer;
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 510);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    DELETE FROM Acc.Tbl_TempDetailTreatySale169 WHERE Company = p_company AND UserID = v_user;
    WITH
    d AS (
        SELECT h.RecNo, h.RefTreaty, h.DocumentNo, h.DocumentDate, h.FiscalYear, h.AdvertNo,
               CASE WHEN max(f.IndexSpecial) = 3 THEN 1 ELSE 0 END AS IsReturn,
               sum(round(coalesce(r.Qty, 0) * coalesce(r.Rate, 0))) AS Gross,
               sum(coalesce(fa.Tax, 0)) AS Tax, sum(coalesce(fa.Toll, 0)) AS Toll,
               sum(coalesce(fa.Discount, 0)) AS Discount,
               sum(round(coalesce(r.Qty, 0) * r.CurRate)) FILTER (WHERE r.RNValuta IS NOT NULL) AS CurGross,
               max(CASE WHEN nullif(trim(vl.TTMS_Value), '') ~ '^\d+$' THEN trim(vl.TTMS_Value)::integer END)
                   AS CurCode
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
          JOIN Sal.Tbl_DetailDocument r ON r.Company = h.Company AND r.RefRecNo = h.RecNo
          LEFT JOIN dbo.Tbl_Acc_DefineValuta vl ON vl.Company = r.Company AND vl.RecNo = r.RNValuta
          LEFT JOIN LATERAL Acc.Fun_SaleRowFactors169(r.Company, r.DRecNo) fa ON true
         WHERE h.Company = p_company AND coalesce(h.RefTreaty, 0) > 0 AND f.IndexSpecial IN (2, 3)
           AND coalesce(r.IsGift, 0) <> 1 AND coalesce(h.IndexStatus, 0) <> 3
           AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
         GROUP BY h.RecNo, h.RefTreaty, h.DocumentNo, h.DocumentDate, h.FiscalYear, h.AdvertNo),
    x AS (
        SELECT d.*, t.TreatyNo, t.Subject,
               (SELECT l.DocumentDate FROM Sal.Tbl_DetailTreaty l
                 WHERE l.Company = t.Company AND l.RefTreaty = t.RecNo ORDER BY l.Priority LIMIT 1) AS TreatyDate,
               (SELECT sum(l.TotAmount * l.IndexKind) FROM Sal.Tbl_DetailTreaty l
                 WHERE l.Company = t.Company AND l.RefTreaty = t.RecNo AND l.IsActive = 1) AS TreatyTotal,
               CASE WHEN p.RecNo IS NOT NULL THEN 1 ELSE 2 END AS PersonType,
               p.NamePersona AS FirstName, coalesce(p.FamilyPersona, k.NameCompany) AS Family,
               coalesce(k.NationalCode, p.NationalCode) AS NationalCode, k.CodeEconomic AS EconomicNo,
               coalesce(k.PostalCode, p.PostalCode) AS PostalCode, coalesce(k.Tel, p.Tel) AS Tel,
               coalesce(k.Address, p.Address) AS Address,
               coalesce(k.TTMS_Ostan, p.TTMS_Ostan) AS Ostan, coalesce(k.TTMS_Shahr, p.TTMS_Shahr) AS Shahr,
               v.DocumentNo AS SanadNO, v.DocumentDate AS SanadDate
          FROM d
          JOIN Sal.Tbl_DefineTreaty t ON t.Company = p_company AND t.RecNo = d.RefTreaty
          LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = t.Company AND p.RecNo = t.RNPersona
          LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = t.Company AND k.RecNo = t.RNCompany
          LEFT JOIN LATERAL (
              SELECT a.DocumentNo, a.DocumentDate FROM dbo.Tbl_Acc_HeadDocumentAccounting a
               WHERE a.Company = p_company AND a.AdvertNo = d.AdvertNo AND a.FiscalYear = d.FiscalYear
               ORDER BY a.DocumentNo LIMIT 1) v ON true)
    INSERT INTO Acc.Tbl_TempDetailTreatySale169 (IsSelected, Radif, ReportType, BargashtType, K_TypeCode, K_Name,
        K_LastNameSherkatName, K_Tabeiat, K_NationalCode, K_EconomicNO, K_PostCode, K_TellPishCode, K_Tell,
        K_Address, StateCode, CityCode, GharardadSubject, GharardadDate, GharardadNumber, TotalPrice,
        SuratVaziatNumber, SuratVaziatDate, DaryaftDate, Nakhales, KhalesPrice, MaliatMaksooreh,
        MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, SayerAvarez, ArzType, Arz_TotalPrice, Arz_Nakhales,
        Arz_Khales, Arz_MaliatMaksooreh, Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh, Arz_SayerAvarez,
        ArzBarabari_NaKhales, ArzBarabari_Khales, ArzBarabari_MaliatMaksooreh, ArzBarabari_MaliatArzeshAfzoodeh,
        ArzBarabari_SayerAvarez, MoadelRialiNaKhales, MoadelRialiKosoorat, MoadelRialiKhales,
        MoadelRialiMaliatArzeshAfzoodeh, MoadelRialiAvarezArzeshAfzoodeh, MoadelRialiSayerAvarez, SanadNO,
        SanadDate, Company, UserID, TTMS_Valuta)
    SELECT 1, row_number() OVER (ORDER BY x.DocumentDate, x.DocumentNo), NULL, x.IsReturn, x.PersonType,
           left(x.FirstName, 50), left(x.Family, 100), NULL, left(x.NationalCode, 11), left(x.EconomicNo, 14),
           left(x.PostalCode, 10), NULL, left(x.Tel, 50), left(x.Address, 80),
           CASE WHEN x.Ostan ~ '^\d+$' THEN x.Ostan::integer END, CASE WHEN x.Shahr ~ '^\d+$' THEN x.Shahr::integer END,
           left(x.Subject, 200), x.TreatyDate, x.TreatyNo, coalesce(x.TreatyTotal, 0), x.DocumentNo::varchar,
           x.DocumentDate, x.DocumentDate, x.Gross, x.Gross - x.Discount, x.Discount, x.Tax, x.Toll, 0,
           c.Code, c.Zero, c.Cur, c.Cur, c.Zero, c.Zero, c.Zero, c.Zero, c.Rate, c.Rate, c.Zero, c.Zero, c.Zero,
           c.Rial, c.Zero, c.Rial, c.Zero, c.Zero, c.Zero,
           x.SanadNO, x.SanadDate, p_company, v_user, coalesce(c.Code, 0)
      FROM x
     CROSS JOIN LATERAL (
         SELECT x.CurCode AS Code,
                CASE WHEN x.CurCode IS NOT NULL THEN 0 END AS Zero,
                CASE WHEN x.CurCode IS NOT NULL THEN x.CurGross END AS Cur,
                CASE WHEN x.CurCode IS NOT NULL AND coalesce(x.CurGross, 0) <> 0 THEN trunc(x.Gross / x.CurGross) END AS Rate,
                CASE WHEN x.CurCode IS NOT NULL THEN x.Gross END AS Rial) c
     ORDER BY x.DocumentDate, x.DocumentNo;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_ReportDetailTreatySale_169(integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_ReportDetailTreatySale_169(integer, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_ReportDetailTreatySale_169 IS
    'The sale contracts of the seasonal purchase and sale file into the user''s rows of Acc.Tbl_TempDetailTreatySale169. Called by TForm_Acc_CreateDiskProvision169.';
