-- The sales of the seasonal purchase and sale file: replaces the session user's rows of
-- Acc.Tbl_TempDetailSale169 with the company's sale invoice and return rows of the period (forms of
-- special 2 and 3), gifts and void documents left out. p_group 0 gives a row a document row (tax and
-- duties apart), any other a row per document (both summed into the tax). The customer is its person or
-- company; a customer not of kind 1 is named by the document's one-off address. The currency rate is the
-- rial amount over the currency amount. Company and user are the session's; needs right 510. Returns the
-- rows made.
DROP FUNCTION IF EXISTS Acc.SP_ReportDetailSale_169(integer, varchar, varchar, integer);
CREATE FUNCTION Acc.SP_ReportDetailSale_169(p_company integer, p_start varchar, p_end varchar, p_group integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, Acc, pg_temp AS $$
DECLARE
    v_user integer;
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 510);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    DELETE FROM Acc.Tbl_TempDetailSale169 WHERE Company = p_company AND UserID = v_user;
    WITH
    s AS (
        SELECT h.RecNo AS DocKey, h.DocumentNo, h.DocumentDate, h.IndexDocument, h.FiscalYear,
               left(CASE WHEN d.KindOfService = 1 THEN o.NameObject ELSE sv.ServiceName END, 100) AS GoodsName,
               CASE WHEN d.KindOfService = 1 THEN o.TTMS_GoodsType ELSE 12 END AS GoodsType,
               CASE WHEN f.IndexSpecial = 2 THEN 0 ELSE 1 END AS IsReturn,
               round(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) AS Amount,
               coalesce(fa.Tax, 0) AS Tax, coalesce(fa.Toll, 0) AS Toll, coalesce(fa.Discount, 0) AS Discount,
               round(coalesce(d.Qty, 0) * d.CurRate) AS CurAmount,
               CASE WHEN nullif(trim(vl.TTMS_Value), '') ~ '^\d+$' THEN trim(vl.TTMS_Value)::integer END AS CurCode,
               CASE WHEN c.IndexKind = 1 THEN p.NamePersona ELSE oa.CustomerName END AS FirstName,
               CASE WHEN c.IndexKind = 1 THEN coalesce(p.FamilyPersona, k.NameCompany) ELSE oa.CustomerName END AS Family,
               coalesce(k.NationalCode, p.NationalCode) AS NationalCode,
               coalesce(k.PostalCode, p.PostalCode) AS PostalCode, coalesce(k.Tel, p.Tel) AS Tel,
               coalesce(k.Address, p.Address) AS Address,
               coalesce(k.TTMS_Ostan, p.TTMS_Ostan) AS Ostan, coalesce(k.TTMS_Shahr, p.TTMS_Shahr) AS Shahr,
               coalesce(p.KindPersona, k.KindPersona) AS KindPersona,
               CASE WHEN p.RecNo IS NOT NULL THEN 1 WHEN k.TypeCompany BETWEEN 0 AND 10 THEN 2 END AS PersonType,
               (SELECT left(gg.Code, 10) FROM dbo.Tbl_Main_Geography gg
                 WHERE gg.Company = h.Company
                   AND gg.Parent = CASE WHEN c.IndexKind = 1 THEN ic.RefCity ELSE oa.RefCity END
                 ORDER BY gg.Child LIMIT 1) AS CityPrefix,
               v.DocumentNo AS SanadNO, v.DocumentDate AS SanadDate
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
          LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
          LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = c.Company AND p.RecNo = c.RefFormal
          LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = c.Company AND k.RecNo = c.RefFormal AND p.RecNo IS NULL
          LEFT JOIN Sal.Tbl_InfoCustomer ic ON ic.Company = h.Company AND ic.RecNo = h.RefAddress
          LEFT JOIN LATERAL (SELECT x.CustomerName, x.RefCity FROM Sal.Tbl_OtherAddress x
                              WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo ORDER BY x.RecNo LIMIT 1) oa ON true
          LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject AND d.KindOfService = 1
          LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNObject AND d.KindOfService <> 1
          LEFT JOIN dbo.Tbl_Acc_DefineValuta vl ON vl.Company = d.Company AND vl.RecNo = d.RNValuta
          LEFT JOIN LATERAL Acc.Fun_SaleRowFactors169(d.Company, d.DRecNo) fa ON true
          LEFT JOIN LATERAL (
              SELECT x.DocumentNo, x.DocumentDate FROM dbo.Tbl_Acc_HeadDocumentAccounting x
               WHERE x.Company = h.Company AND x.AdvertNo = h.AdvertNo AND x.FiscalYear = h.FiscalYear
               ORDER BY x.DocumentNo LIMIT 1) v ON true
         WHERE h.Company = p_company AND f.IndexSpecial IN (2, 3) AND coalesce(d.IsGift, 0) <> 1
           AND coalesce(h.IndexStatus, 0) <> 3 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end),
    r AS (
        SELECT GoodsName, GoodsType, IsReturn, Amount, Tax, Toll, Discount, CurAmount, CurCode, FirstName, Family,
               NationalCode, PostalCode, Tel, Address, Ostan, Shahr, KindPersona, PersonType, CityPrefix,
               DocumentNo, DocumentDate, SanadNO, SanadDate
          FROM s WHERE p_group = 0
        UNION ALL
        SELECT max(GoodsName), max(GoodsType), max(IsReturn), sum(Amount), sum(Tax) + sum(Toll), NULL,
               sum(Discount), sum(CurAmount), max(CurCode), max(FirstName), max(Family), max(NationalCode),
               max(PostalCode), max(Tel), max(Address), max(Ostan), max(Shahr), max(KindPersona), max(PersonType),
               max(CityPrefix), DocumentNo, DocumentDate, max(SanadNO), max(SanadDate)
          FROM s WHERE p_group <> 0
         GROUP BY DocumentNo, IndexDocument, DocumentDate)
    INSERT INTO Acc.Tbl_TempDetailSale169 (IsSelected, Row, Sarjam, IsHagholAmalKari, KalaType, KalaKhadamatName,
        KalaCode, BargashtType, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, SayerAvarez, TakhfifPrice,
        MaliatMaksoore, HCKharidarTypeCode, KharidarPostCode, KharidarPerCityCode, KharidarTell, KharidarAddress,
        KharidarName, KharidarLastNameSherkatName, KharidarEconomicNO, KharidarNationalCode, HCKharidarType1Code,
        StateCode, CityCode, ArzType, Arz_Price, Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh,
        Arz_SayerAvarez, Arz_TakhfifPrice, ArzBarabari_Price, ArzBarabari_TakhfifPrice, MoadelRialiPrice,
        MoadelRialiTakhfifPrice, FactorNo, FactorDate, SanadNO, SanadDate, Company, UserID, KindPersonaName,
        KalaTypeName, HCKharidarTypeName, TTMS_Valuta)
    SELECT 1, row_number() OVER (ORDER BY r.SanadNO NULLS FIRST, r.DocumentDate, r.DocumentNo), 0, 0, r.GoodsType,
           left(r.GoodsName, 100), 0, r.IsReturn, r.Amount, r.Tax, r.Toll, 0, r.Discount, 0, r.PersonType,
           left(r.PostalCode, 10), r.CityPrefix, left(r.Tel, 50), left(r.Address, 80), left(r.FirstName, 50),
           left(r.Family, 100), NULL, left(r.NationalCode, 11),
           CASE r.KindPersona WHEN 0 THEN 5 WHEN 1 THEN 6 WHEN 2 THEN 7 WHEN 3 THEN 8 END,
           CASE WHEN r.Ostan ~ '^\d+$' THEN r.Ostan::integer END, CASE WHEN r.Shahr ~ '^\d+$' THEN r.Shahr::integer END,
           r.CurCode, CASE WHEN r.CurCode IS NOT NULL THEN r.CurAmount END,
           CASE WHEN r.CurCode IS NOT NULL THEN 0 END, CASE WHEN r.CurCode IS NOT NULL THEN 0 END,
           CASE WHEN r.CurCode IS NOT NULL THEN 0 END, CASE WHEN r.CurCode IS NOT NULL THEN 0 END,
           CASE WHEN r.CurCode IS NOT NULL AND coalesce(r.CurAmount, 0) <> 0 THEN trunc(r.Amount / r.CurAmount) END,
           CASE WHEN r.CurCode IS NOT NULL THEN 0 END, CASE WHEN r.CurCode IS NOT NULL THEN r.Amount END,
           CASE WHEN r.CurCode IS NOT NULL THEN 0 END,
           r.DocumentNo::varchar, r.DocumentDate, r.SanadNO, r.SanadDate, p_company, v_user,
           CASE r.KindPersona WHEN 0 THEN 'مودی مشمول ثبت نام در نظام مالیاتی' WHEN 1 THEN 'مشمول حقیقی ماده 81'
                WHEN 2 THEN 'اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند' WHEN 3 THEN 'مصرف کننده نهایی' END,
           (SELECT t.F3 FROM dbo.Tbl_TTMS_Base t WHERE t.F1 = 'KalaType' AND t.F2 = r.GoodsType::text LIMIT 1),
           CASE r.PersonType WHEN 1 THEN 'شخص حقیقی' WHEN 2 THEN 'شخص حقوقی' END, coalesce(r.CurCode, 0)
      FROM r
     ORDER BY r.SanadNO NULLS FIRST, r.DocumentDate, r.DocumentNo;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_ReportDetailSale_169(integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_ReportDetailSale_169(integer, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_ReportDetailSale_169 IS
    'The sales of the seasonal purchase and sale file into the user''s rows of Acc.Tbl_TempDetailSale169. Called by TForm_Acc_CreateDiskProvision169.';
