-- The purchases of the seasonal purchase and sale file: replaces the session user's rows of
-- Acc.Tbl_TempDetailBuy169 with the company's purchases of the period, from warehouse purchase documents
-- and purchase invoices (SystemTag 1: kinds 1002 and 1003 not issued from an invoice or a purchase return,
-- and kinds 1167-1169, 1081 and 1082 not issued from a receipt, so a receipt and its invoice count once),
-- service purchases (1013, 1014 and their return 1017, SystemTag 1) and purchases recorded straight in
-- vouchers (SystemTag 2, Acc.Fun_MoienSaleService) and, a row an asset, fixed-asset purchases (SystemTag 3:
-- acquisitions 3501 at the asset's first state and price changes 3543 by renewal, kinds 1 and 2; not under
-- grouping by seller). p_group: 1 a row per invoice, 0 per invoice and goods or service, 2 per seller, 10 merges
-- the rows marked IsCategory into one lump-sum row per return flag. The currency rate is the rial amount
-- over the currency amount. Company and user are the session's; needs right 510. Returns the rows made.
DROP FUNCTION IF EXISTS Acc.SP_ReportDetailBuy_169(integer, varchar, varchar, integer);
CREATE FUNCTION Acc.SP_ReportDetailBuy_169(p_company integer, p_start varchar, p_end varchar, p_group integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, Acc, pg_temp AS $$
DECLARE
    v_user integer;
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 510);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF p_group = 10 THEN
        CREATE TEMP TABLE Tmp_Merge169 ON COMMIT DROP AS
            SELECT * FROM Acc.Tbl_TempDetailBuy169 WHERE Company = p_company AND UserID = v_user;
        DELETE FROM Acc.Tbl_TempDetailBuy169 WHERE Company = p_company AND UserID = v_user;
        INSERT INTO Acc.Tbl_TempDetailBuy169 (IsSelected, IsCategory, Row, Sarjam, IsHagholAmalKari, KalaType,
            KalaKhadamatName, KalaCode, BargashtType, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh,
            SayerAvarez, TakhfifPrice, MaliatMaksoore, HCForoushandeTypeCode, ForoushandePostCode,
            ForoushandePerCityCode, ForoushandeTell, ForoushandeAddress, ForoushandeName,
            ForoushandeLastNameSherkatName, ForoushandeEconomicNO, ForoushandeNationalCode, HCForoushandeType1Code,
            StateCode, CityCode, ArzType, Arz_Price, Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh,
            Arz_SayerAvarez, Arz_TakhfifPrice, ArzBarabari_Price, ArzBarabari_TakhfifPrice, MoadelRialiPrice,
            MoadelRialiTakhfifPrice, FactorNo, FactorDate, SanadNO, SanadDate, Company, UserID, KindPersonaName,
            KalaTypeName, HCForoushandeTypeName, TTMS_Valuta, SystemTag)
        SELECT IsSelected, IsCategory, NULL, Sarjam, IsHagholAmalKari, KalaType, KalaKhadamatName, KalaCode,
               BargashtType, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, SayerAvarez, TakhfifPrice,
               MaliatMaksoore, HCForoushandeTypeCode, ForoushandePostCode, ForoushandePerCityCode, ForoushandeTell,
               ForoushandeAddress, ForoushandeName, ForoushandeLastNameSherkatName, ForoushandeEconomicNO,
               ForoushandeNationalCode, HCForoushandeType1Code, StateCode, CityCode, ArzType, Arz_Price,
               Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh, Arz_SayerAvarez, Arz_TakhfifPrice,
               ArzBarabari_Price, ArzBarabari_TakhfifPrice, MoadelRialiPrice, MoadelRialiTakhfifPrice, FactorNo,
               FactorDate, SanadNO, SanadDate, Company, UserID, KindPersonaName, KalaTypeName,
               HCForoushandeTypeName, TTMS_Valuta, SystemTag
          FROM Tmp_Merge169 WHERE coalesce(IsCategory, 0) = 0 ORDER BY AutoNumber;
        INSERT INTO Acc.Tbl_TempDetailBuy169 (IsSelected, IsCategory, Sarjam, IsHagholAmalKari, KalaType, KalaCode,
            BargashtType, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, SayerAvarez, TakhfifPrice,
            MaliatMaksoore, HCForoushandeTypeCode, StateCode, CityCode, ArzType, Arz_Price,
            Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh, Arz_SayerAvarez, Arz_TakhfifPrice,
            ArzBarabari_Price, ArzBarabari_TakhfifPrice, MoadelRialiPrice, MoadelRialiTakhfifPrice, SanadNO,
            Company, UserID, SystemTag)
        SELECT 1, 0, 1, 0, 0, 0, BargashtType, sum(Price), sum(MaliatArzeshAfzoodeh), sum(AvarezArzeshAfzoodeh),
               sum(SayerAvarez), sum(TakhfifPrice), 0, 0, 0, 0, 0, sum(Arz_Price), sum(Arz_MaliatArzeshAfzoodeh),
               sum(Arz_AvarezArzeshAfzoodeh), sum(Arz_SayerAvarez), sum(Arz_TakhfifPrice),
               trunc(sum(ArzBarabari_Price)), trunc(sum(ArzBarabari_TakhfifPrice)), sum(MoadelRialiPrice),
               sum(MoadelRialiTakhfifPrice), 0, p_company, v_user, max(SystemTag)
          FROM Tmp_Merge169 WHERE IsCategory = 1
         GROUP BY BargashtType ORDER BY BargashtType NULLS FIRST;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        DROP TABLE Tmp_Merge169;
        RETURN (SELECT count(*) FROM Acc.Tbl_TempDetailBuy169 WHERE Company = p_company AND UserID = v_user);
    END IF;

    DELETE FROM Acc.Tbl_TempDetailBuy169 WHERE Company = p_company AND UserID = v_user;
    WITH
    -- Part A: warehouse purchase documents and purchase invoices, a row a document row.
    a AS (
        SELECT 1 AS Part, h.RecNo AS DocKey, h.DocumentNo, h.DocumentDate, h.IndexDocument AS Kind,
               coalesce(d.KindOfService, 1) AS KindOfService, coalesce(d.RNObject, d.RNService) AS Goods,
               left(o.NameObject, 100) AS GoodsName, o.TTMS_GoodsType AS GoodsType, h.RNFormal AS Seller,
               coalesce(pr.TotFactor, 0) + coalesce(pr.Kind3, 0) AS Amount, coalesce(pr.Tax, 0) AS Tax,
               coalesce(pr.Toll, 0) AS Toll, coalesce(pr.Discount, 0) AS Discount, pr.CurTotal,
               coalesce(d.PriValue, 0) AS Qty, v.DocumentNo AS SanadNO, v.DocumentDate AS SanadDate,
               pr.CurCode
          FROM dbo.Tbl_Clr_HeadDocument h
          JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Sal.View_ObjectsAndServicesNew o
            ON o.Company = d.Company AND o.RecNo = coalesce(d.RNObject, d.RNService)
           AND o.KindOfService = coalesce(d.KindOfService, 1)
          LEFT JOIN LATERAL (
              SELECT sum(p.TotFactor) AS TotFactor, sum(p.Tot) FILTER (WHERE p.IndexKind = 3) AS Kind3,
                     sum(p.RialTax) AS Tax, sum(p.RialToll) AS Toll,
                     sum(coalesce(p.RialCentDiscount, 0) + coalesce(p.RialDiscountGeneric, 0)
                         + coalesce(p.RialDiscount, 0)) AS Discount,
                     sum(p.TotValuta) AS CurTotal,
                     (array_agg(nullif(trim(c.TTMS_Value), '') ORDER BY p.RecNo))[1] AS CurCode
                FROM dbo.Tbl_Clr_DetailPrice p
                LEFT JOIN dbo.Tbl_Acc_DefineValuta c ON c.Company = p.Company AND c.RecNo = p.RefValuta
               WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) pr ON true
          LEFT JOIN LATERAL (
              SELECT x.DocumentNo, x.DocumentDate
                FROM dbo.Tbl_Clr_CardexObject k
                JOIN dbo.Tbl_Acc_HeadDocumentAccounting x
                  ON x.Company = k.Company AND x.AdvertNo = k.AdvertNo AND x.FiscalYear = h.FiscalYear
               WHERE k.Company = d.Company AND k.RefDRecNo = d.DRecNo
               ORDER BY x.DocumentNo LIMIT 1) v ON true
         WHERE h.Company = p_company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(d.DIndexState, 0) >= 3
           AND ((h.IndexDocument IN (1002, 1003)
                 AND coalesce(d.IndexAdvert, 0) NOT IN (1167, 1168, 1169, 1081, 1082))
             OR (h.IndexDocument IN (1167, 1168, 1169, 1081, 1082)
                 AND coalesce(d.IndexAdvert, 0) NOT IN (1002, 1003)))),
    -- Part B: service purchases and their returns.
    b AS (
        SELECT 2 AS Part, h.RecNo AS DocKey, h.DocumentNo, h.DocumentDate, h.IndexDocument AS Kind,
               2 AS KindOfService, d.RNService AS Goods, left(s.ServiceName, 100) AS GoodsName,
               12 AS GoodsType, CASE WHEN p_group = 0 THEN coalesce(d.RNDFormal, h.RNFormal) ELSE h.RNFormal END AS Seller,
               coalesce(pr.TotFactor, 0) + coalesce(pr.Kind3, 0) AS Amount, coalesce(pr.Tax, 0) AS Tax,
               coalesce(pr.Toll, 0) AS Toll, coalesce(pr.Discount, 0) AS Discount, pr.CurTotal,
               coalesce(d.PriValue, d.Value, 0) AS Qty, v.DocumentNo AS SanadNO, v.DocumentDate AS SanadDate,
               pr.CurCode
          FROM dbo.Tbl_Buy_HeadDocument h
          JOIN dbo.Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
          LEFT JOIN LATERAL (
              SELECT sum(p.TotFactor) AS TotFactor, sum(p.Tot) FILTER (WHERE p.IndexKind = 3) AS Kind3,
                     sum(p.RialTax) AS Tax, sum(p.RialToll) AS Toll,
                     sum(coalesce(p.RialCentDiscount, 0) + coalesce(p.RialDiscountGeneric, 0)
                         + coalesce(p.RialDiscount, 0)) AS Discount,
                     sum(p.TotValuta) AS CurTotal,
                     (array_agg(nullif(trim(c.TTMS_Value), '') ORDER BY p.RecNo))[1] AS CurCode,
                     min(p.AdvertNo) AS AdvertNo
                FROM dbo.Tbl_Buy_DetailPrice p
                LEFT JOIN dbo.Tbl_Acc_DefineValuta c ON c.Company = p.Company AND c.RecNo = p.RefValuta
               WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) pr ON true
          LEFT JOIN LATERAL (
              SELECT x.DocumentNo, x.DocumentDate FROM dbo.Tbl_Acc_HeadDocumentAccounting x
               WHERE x.Company = h.Company AND x.AdvertNo = pr.AdvertNo AND x.FiscalYear = h.FiscalYear
               ORDER BY x.DocumentNo LIMIT 1) v ON true
         WHERE h.Company = p_company AND h.IndexDocument IN (1013, 1014, 1017)
           AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end AND coalesce(d.DIndexState, 0) >= 3),
    -- Grouped by seller, the seller is its names as the file holds them.
    ab AS (
        SELECT x.*, CASE WHEN p_group = 2 THEN left(coalesce(p.NamePersona, ''), 50) || '|'
                                               || left(coalesce(p.FamilyPersona, k.NameCompany, ''), 100)
                         ELSE x.Seller::text END AS SellerKey
          FROM (SELECT * FROM a UNION ALL SELECT * FROM b) x
          LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = p_company AND p.RecNo = x.Seller
          LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = p_company AND k.RecNo = x.Seller AND p.RecNo IS NULL),
    -- The groups of parts A and B.
    g AS (
        SELECT ab.Part, max(ab.DocumentNo) AS DocumentNo, max(ab.DocumentDate) AS DocumentDate,
               CASE WHEN p_group = 2 THEN NULL ELSE max(ab.GoodsName) END AS GoodsName,
               CASE WHEN p_group = 2 AND ab.Part = 1 THEN NULL ELSE max(ab.GoodsType) END AS GoodsType,
               CASE WHEN ab.Part = 2 THEN CASE WHEN max(ab.Kind) = 1017 THEN 1 ELSE 0 END
                    WHEN max(ab.Kind) IN (1002, 1003) THEN 0 WHEN max(ab.Kind) IN (1081, 1082) THEN 1 END AS IsReturn,
               sum(ab.Amount) AS Amount, sum(ab.Tax) AS Tax, sum(ab.Toll) AS Toll, sum(ab.Discount) AS Discount,
               sum(ab.CurTotal) AS CurTotal, sum(ab.Qty) AS Qty,
               (array_agg(ab.SanadNO ORDER BY ab.SanadNO) FILTER (WHERE ab.SanadNO IS NOT NULL))[1] AS SanadNO,
               (array_agg(ab.SanadDate ORDER BY ab.SanadNO) FILTER (WHERE ab.SanadNO IS NOT NULL))[1] AS SanadDate,
               (array_agg(ab.CurCode ORDER BY ab.DocKey) FILTER (WHERE ab.CurCode IS NOT NULL))[1] AS CurCode,
               max(ab.Seller) AS Seller
          FROM ab
         GROUP BY ab.Part, CASE WHEN p_group = 2 THEN NULL ELSE ab.DocKey END,
                  CASE WHEN p_group = 0 THEN ab.KindOfService END, CASE WHEN p_group = 0 THEN ab.Goods END,
                  ab.SellerKey),
    -- Part D: fixed-asset purchases, the seller the person, else the company.
    fa AS (
        SELECT 4 AS Part, x.DocumentNo::varchar AS FactorNo, x.DocumentDate AS FactorDate,
               left(x.NameAsset, 100) AS GoodsName, 12 AS GoodsType, 0 AS IsReturn, coalesce(x.Price, 0) AS Amount,
               coalesce(x.RialTax, 0) AS Tax, coalesce(x.RialToll, 0) AS Toll,
               coalesce(x.RialDiscount, 0) + coalesce(x.RialCentDiscount, 0) AS Discount, NULL::numeric AS CurTotal,
               v.DocumentNo AS SanadNO, v.DocumentDate AS SanadDate, NULL::text AS CurCode, 3 AS Tag,
               x.RNPersona AS PersonaKey, CASE WHEN x.RNPersona IS NULL THEN x.RNCompany END AS CompanyKey
          FROM (SELECT a.DocumentNo, a.DocumentDate, a.NameAsset, a.Price, a.RialTax, a.RialToll, a.RialDiscount,
                       a.RialCentDiscount, a.RNPersona, a.RNCompany, a.AdvertNo, a.FiscalYear
                  FROM dbo.View_Ass_TableAsset a
                 WHERE a.Company = p_company AND a.IndexDocument = 3501 AND coalesce(a.Ranking, 0) <= 1
                   AND a.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
                UNION ALL
                SELECT m.DocumentNo, m.DocumentDate, s.NameAsset, m.Price, m.RialTax, m.RialToll, m.RialDiscount,
                       m.RialCentDiscount, m.RNPersona, m.RNCompany, m.AdvertNo, m.FiscalYear
                  FROM dbo.Tbl_Ass_HeadModify m
                  JOIN dbo.Tbl_Ass_DetailModify dm ON dm.Company = m.Company AND dm.RefRecNo = m.RecNo
                  JOIN dbo.Tbl_Ass_DetailAsset s ON s.Company = dm.Company AND s.DRecNo = dm.RNAsset
                 WHERE m.Company = p_company AND m.IndexDocument = 3543 AND m.IndexStatus IN (1, 2)
                   AND m.DocumentDate COLLATE "C" BETWEEN p_start AND p_end) x
          LEFT JOIN LATERAL (
              SELECT h.DocumentNo, h.DocumentDate FROM dbo.Tbl_Acc_HeadDocumentAccounting h
               WHERE h.Company = p_company AND x.AdvertNo > 0 AND h.AdvertNo = x.AdvertNo
                 AND h.FiscalYear = x.FiscalYear
               ORDER BY h.DocumentNo LIMIT 1) v ON true
         WHERE p_group IN (0, 1)),
    -- The groups of parts A and B and the rows of part D with their sellers' records: a person, else a
    -- company (a document's detail account is looked up as either).
    ga AS (
        SELECT x.Part, x.FactorNo, x.FactorDate, x.GoodsName, x.GoodsType, x.IsReturn, x.Amount, x.Tax, x.Toll,
               x.Discount, x.CurTotal, x.SanadNO, x.SanadDate, x.CurCode, x.Tag,
               left(coalesce(p.NamePersona, ''), 50) AS SellerName,
               left(coalesce(p.FamilyPersona, k.NameCompany), 100) AS SellerFamily,
               CASE WHEN p.RecNo IS NOT NULL THEN 1 WHEN k.RecNo IS NOT NULL THEN 2 END AS PersonType,
               coalesce(p.KindPersona, k.KindPersona) AS KindPersona,
               coalesce(left(nullif(coalesce(p.PostalCode, k.PostalCode), ''), 10), '0') AS PostalCode,
               coalesce(left(nullif(coalesce(p.Tel, k.Tel), ''), 50), '0') AS Tel,
               left(coalesce(p.Address, k.Address), 80) AS Address,
               CASE WHEN p.RecNo IS NOT NULL THEN '0' ELSE coalesce(left(nullif(k.CodeEconomic, ''), 16), '0') END AS EconomicCode,
               coalesce(left(nullif(coalesce(p.NationalCode, k.NationalCode), ''), 11), '0') AS NationalCode,
               coalesce(p.TTMS_Ostan, k.TTMS_Ostan) AS Ostan, coalesce(p.TTMS_Shahr, k.TTMS_Shahr) AS Shahr
          FROM (SELECT g.Part,
                       CASE WHEN p_group = 2 THEN CASE WHEN g.Part = 1 THEN '0' END ELSE g.DocumentNo::varchar END AS FactorNo,
                       CASE WHEN p_group = 2 THEN NULL ELSE g.DocumentDate END AS FactorDate,
                       g.GoodsName, g.GoodsType, g.IsReturn, g.Amount, g.Tax, g.Toll, g.Discount, g.CurTotal,
                       g.SanadNO, g.SanadDate, g.CurCode, 1 AS Tag, g.Seller AS PersonaKey, g.Seller AS CompanyKey
                  FROM g
                UNION ALL
                SELECT * FROM fa) x
          LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = p_company AND p.RecNo = x.PersonaKey
          LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = p_company AND k.RecNo = x.CompanyKey AND p.RecNo IS NULL),
    -- Part C: purchases recorded in vouchers, with the tax and duty lines of the same voucher and counterparty.
    c AS (
        SELECT 3 AS Part, m.DocumentNo::varchar AS FactorNo, m.DocumentDate AS FactorDate,
               left(max(m.NameObject), 100) AS GoodsName, 12 AS GoodsType, m.Return AS IsReturn,
               sum(m.Rate) AS Amount,
               coalesce((SELECT sum(t.Rate) FROM Acc.Fun_MoienSaleService(p_company) t
                          WHERE t.MoeinType = 2 AND t.RefRecNo = m.RefRecNo AND t.DocumentNo = m.DocumentNo
                            AND t.CodeFormal IS NOT DISTINCT FROM m.CodeFormal
                            AND t.NoDetection IS NOT DISTINCT FROM m.NoDetection), 0) AS Tax,
               coalesce((SELECT sum(t.Rate) FROM Acc.Fun_MoienSaleService(p_company) t
                          WHERE t.MoeinType = 3 AND t.RefRecNo = m.RefRecNo AND t.DocumentNo = m.DocumentNo
                            AND t.CodeFormal IS NOT DISTINCT FROM m.CodeFormal
                            AND t.NoDetection IS NOT DISTINCT FROM m.NoDetection), 0) AS Toll,
               0::numeric AS Discount, NULL::numeric AS CurTotal, m.DocumentNo AS SanadNO, m.DocumentDate AS SanadDate,
               NULL::text AS CurCode, 2 AS Tag, m.CustomerName AS SellerName, m.CustomerFamily AS SellerFamily,
               CASE WHEN m.TypeCompany = 1 THEN 1 WHEN m.TypeCompany IS NOT NULL THEN 2 END AS PersonType,
               m.KindPersona, m.PostalCode, m.Tel, left(m.Address, 80) AS Address, m.EconomicCode, m.NationalCode,
               m.TTMS_Ostan AS Ostan, m.TTMS_Shahr AS Shahr
          FROM Acc.Fun_MoienSaleService(p_company) m
         WHERE m.MoeinType = 1 AND m.DocumentDate COLLATE "C" BETWEEN p_start AND p_end AND p_group IN (0, 1)
         GROUP BY m.RefRecNo, m.CodeObject, m.Return, m.CustomerName, m.CustomerFamily, m.TypeCompany,
                  m.KindPersona, m.PostalCode, m.Tel, m.Address, m.EconomicCode, m.NationalCode, m.TTMS_Ostan,
                  m.TTMS_Shahr, m.DocumentNo, m.DocumentDate, m.CodeFormal, m.NoDetection),
    allrows AS (
        SELECT Part, FactorNo, FactorDate, GoodsName, GoodsType, IsReturn, Amount, Tax, Toll, Discount, CurTotal,
               SanadNO, SanadDate, CurCode, Tag, SellerName, SellerFamily, PersonType, KindPersona, PostalCode,
               Tel, Address, EconomicCode, NationalCode, Ostan, Shahr FROM ga
        UNION ALL
        SELECT Part, FactorNo, FactorDate, GoodsName, GoodsType, IsReturn, Amount, Tax, Toll, Discount, CurTotal,
               SanadNO, SanadDate, CurCode, Tag, SellerName, SellerFamily, PersonType, KindPersona, PostalCode,
               Tel, Address, EconomicCode, NationalCode, Ostan, Shahr FROM c
)
    INSERT INTO Acc.Tbl_TempDetailBuy169 (IsSelected, IsCategory, Row, Sarjam, IsHagholAmalKari, KalaType,
        KalaKhadamatName, KalaCode, BargashtType, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, SayerAvarez,
        TakhfifPrice, MaliatMaksoore, HCForoushandeTypeCode, ForoushandePostCode, ForoushandePerCityCode,
        ForoushandeTell, ForoushandeAddress, ForoushandeName, ForoushandeLastNameSherkatName, ForoushandeEconomicNO,
        ForoushandeNationalCode, HCForoushandeType1Code, StateCode, CityCode, ArzType, Arz_Price,
        Arz_MaliatArzeshAfzoodeh, Arz_AvarezArzeshAfzoodeh, Arz_SayerAvarez, Arz_TakhfifPrice, ArzBarabari_Price,
        ArzBarabari_TakhfifPrice, MoadelRialiPrice, MoadelRialiTakhfifPrice, FactorNo, FactorDate, SanadNO,
        SanadDate, Company, UserID, KindPersonaName, KalaTypeName, HCForoushandeTypeName, TTMS_Valuta, SystemTag)
    SELECT 1, 0, row_number() OVER (ORDER BY r.SanadNO NULLS FIRST, r.Part, r.FactorNo, r.GoodsName), 0, 0,
           r.GoodsType, left(r.GoodsName, 99), 0, r.IsReturn, r.Amount, r.Tax + r.Toll, NULL, 0,
           coalesce(r.Discount, 0), 0, r.PersonType, r.PostalCode, NULL, r.Tel, r.Address, r.SellerName,
           r.SellerFamily, r.EconomicCode, r.NationalCode,
           CASE r.KindPersona WHEN 0 THEN 5 WHEN 1 THEN 6 WHEN 2 THEN 7 WHEN 3 THEN 8 END,
           CASE WHEN r.Ostan ~ '^\d+$' THEN r.Ostan::integer END, CASE WHEN r.Shahr ~ '^\d+$' THEN r.Shahr::integer END,
           cur.Code,
           CASE WHEN cur.Code IS NOT NULL THEN round(r.CurTotal) END,
           CASE WHEN cur.Code IS NOT NULL THEN 0 END, CASE WHEN cur.Code IS NOT NULL THEN 0 END,
           CASE WHEN cur.Code IS NOT NULL THEN 0 END, CASE WHEN cur.Code IS NOT NULL THEN 0 END,
           CASE WHEN cur.Code IS NOT NULL AND coalesce(r.CurTotal, 0) <> 0 THEN trunc(r.Amount / r.CurTotal) END,
           CASE WHEN cur.Code IS NOT NULL THEN 0 END, CASE WHEN cur.Code IS NOT NULL THEN r.Amount END,
           CASE WHEN cur.Code IS NOT NULL THEN 0 END,
           r.FactorNo, r.FactorDate, r.SanadNO, r.SanadDate, p_company, v_user,
           CASE r.KindPersona WHEN 0 THEN 'مودی مشمول ثبت نام در نظام مالیاتی' WHEN 1 THEN 'مشمول حقیقی ماده 81'
                WHEN 2 THEN 'اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند' WHEN 3 THEN 'مصرف کننده نهایی' END,
           (SELECT t.F3 FROM dbo.Tbl_TTMS_Base t WHERE t.F1 = 'KalaType' AND t.F2 = r.GoodsType::text LIMIT 1),
           CASE r.PersonType WHEN 1 THEN 'حقیقی' WHEN 2 THEN 'حقوقی' END, coalesce(cur.Code, 0), r.Tag
      FROM allrows r
      CROSS JOIN LATERAL (SELECT CASE WHEN r.CurCode ~ '^\d+$' THEN r.CurCode::integer END AS Code) cur
     ORDER BY r.SanadNO NULLS FIRST, r.Part, r.FactorNo, r.GoodsName;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_ReportDetailBuy_169(integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_ReportDetailBuy_169(integer, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_ReportDetailBuy_169 IS
    'The purchases of the seasonal purchase and sale file into the user''s rows of Acc.Tbl_TempDetailBuy169. Called by TForm_Acc_CreateDiskProvision169.';
