-- The printed rows of service purchase documents, one per document row in document and row order: the
-- documents of p_keys of kind p_kind in the session's company that the session user may
-- read (the issuers of dbo.Fun_Buy_ViewableIssuers), with the header's and the row's names; with p_amounts
-- also the row's actual price (rate, amount, discounts, tax and duty), and only for a user who may see
-- prices (right 1063): another gets them empty. A definer's function for the user names it prints, so it
-- limits itself as the tables' row security limits the user. With p_merged, the aggregated print
-- («تجمیع خدمات تکراری»): a document's rows of one service, unit, party, cost centre and activity joined,
-- numbered again in the order of their first row; quantities, amounts, discounts, tax and duty summed, the
-- rate their amount over their quantity, a base number kept only when they share it, their descriptions
-- listed once each.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_PrintDocuments(integer[], integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PrintDocuments(p_keys integer[], p_kind integer, p_amounts boolean,
                                                      p_merged boolean DEFAULT false)
RETURNS TABLE (Company integer, RecNo integer, DocumentNo integer, DocumentDate varchar, DayNo integer,
               State varchar, Base varchar, CaptionTitle varchar, CaptionFormal varchar, NoDetection varchar,
               DateDetection varchar, FullDes text, CodeFormal varchar, NameFormal varchar,
               CodeCostCenter varchar, NameCostCenter varchar, CodeProjectHead varchar, NameProjectHead varchar,
               Issuant varchar, Seconder varchar, Pricer varchar, Modifier varchar, ModifyTime varchar,
               "Row" integer, AdvertNo bigint, RNService integer, ServiceCode varchar, ServiceName varchar,
               NameScruple varchar, PriNameScruple varchar, Value numeric, PriValue numeric, ForValue numeric,
               Des text, CodeCostCenterDetail varchar, NameCostCenterDetail varchar, CodeProjectDetail varchar,
               NameProjectDetail varchar, Rate numeric, Tot numeric, Discount numeric, RialTax numeric,
               RialToll numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_issuers integer[] := dbo.Fun_Buy_ViewableIssuers();
    v_prices boolean := p_amounts AND dbo.Fun_Buy_ServicePricesShown();
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    IF p_merged THEN
        RETURN QUERY
        SELECT min(p.Company), p.RecNo, min(p.DocumentNo), min(p.DocumentDate)::varchar, min(p.DayNo),
               min(p.State)::varchar, min(p.Base)::varchar, min(p.CaptionTitle)::varchar,
               min(p.CaptionFormal)::varchar, min(p.NoDetection)::varchar, min(p.DateDetection)::varchar,
               min(p.FullDes), min(p.CodeFormal)::varchar, p.NameFormal, min(p.CodeCostCenter)::varchar,
               min(p.NameCostCenter)::varchar, min(p.CodeProjectHead)::varchar, min(p.NameProjectHead)::varchar,
               min(p.Issuant)::varchar, min(p.Seconder)::varchar, min(p.Pricer)::varchar,
               min(p.Modifier)::varchar, min(p.ModifyTime)::varchar,
               (row_number() OVER (PARTITION BY p.RecNo ORDER BY min(p."Row")))::integer,
               CASE WHEN count(DISTINCT coalesce(p.AdvertNo, 0)) = 1 THEN min(p.AdvertNo) END, p.RNService,
               min(p.ServiceCode)::varchar, min(p.ServiceName)::varchar, p.NameScruple,
               min(p.PriNameScruple)::varchar, sum(p.Value), sum(p.PriValue), sum(p.ForValue),
               nullif(string_agg(DISTINCT nullif(p.Des, ''), ' - ' ORDER BY nullif(p.Des, '')), ''),
               p.CodeCostCenterDetail, min(p.NameCostCenterDetail)::varchar, p.CodeProjectDetail,
               min(p.NameProjectDetail)::varchar,
               CASE WHEN sum(p.Tot) IS NOT NULL THEN CASE WHEN sum(p.Value) = 0 THEN 0
                                                          ELSE round(sum(p.Tot) / sum(p.Value), 3) END END,
               sum(p.Tot), sum(p.Discount), sum(p.RialTax), sum(p.RialToll)
          FROM dbo.Fun_Buy_PrintDocuments(p_keys, p_kind, p_amounts, false) p
         GROUP BY p.RecNo, p.RNService, p.NameScruple, p.NameFormal, p.CodeCostCenterDetail, p.CodeProjectDetail
         ORDER BY p.RecNo, min(p."Row");
        RETURN;
    END IF;
    RETURN QUERY
    SELECT h.Company, h.RecNo, h.DocumentNo, h.DocumentDate::varchar, h.DayNo,
           (CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'
                              WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END)::varchar,
           (CASE WHEN h.IndexBase = 1000 THEN 'بدون مبنا' ELSE coalesce(k.NameKind, '') END)::varchar,
           coalesce(s.NameKind, '')::varchar, coalesce(s.NameFormal, '')::varchar, h.NoDetection::varchar,
           h.DateDetection::varchar, h.FullDes, f.CodeFormal::varchar,
           coalesce(df.NameFormal, f.NameFormal)::varchar, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,
           p.CodeProject::varchar, p.NameProject::varchar, ui.UserName::varchar, us.UserName::varchar,
           up.UserName::varchar, h.ModifyUser::varchar, to_char(h.ModifyDate, 'YYYY/MM/DD HH24:MI')::varchar,
           d.Row, d.AdvertNo, d.RNService, sv.ServiceCode::varchar, sv.ServiceName::varchar,
           u.NameScruple::varchar, pu.NameScruple::varchar, d.Value, d.PriValue, d.ForValue, d.Des,
           dc.CodeCostCenter::varchar, dc.NameCostCenter::varchar, dp.CodeProject::varchar,
           dp.NameProject::varchar,
           CASE WHEN v_prices THEN CASE WHEN d.Value = 0 THEN 0 ELSE round(pr.Tot / d.Value, 3) END END,
           CASE WHEN v_prices THEN pr.Tot END, CASE WHEN v_prices THEN pr.Discount END,
           CASE WHEN v_prices THEN pr.RialTax END, CASE WHEN v_prices THEN pr.RialToll END
      FROM Tbl_Buy_HeadDocument h
      JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = h.Company AND s.IndexKind = h.IndexDocument
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexBase
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal
      LEFT JOIN View_Acc_ListFormal df ON df.Company = d.Company AND df.RecNo = d.RNDFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject
      LEFT JOIN Tbl_Acc_DefineCostCenter dc ON dc.Company = d.Company AND dc.RecNo = d.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject dp ON dp.Company = d.Company AND dp.RecNo = d.RNDProject
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple pu ON pu.Company = sv.Company AND pu.RecNo = sv.RNScruple
      LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
      LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID
      LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.RialCentDiscount + x.RialDiscount) AS Discount,
                                sum(x.RialTax) AS RialTax, sum(x.RialToll) AS RialToll
                           FROM Tbl_Buy_DetailPrice x
                          WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2) pr ON v_prices
     WHERE h.Company = v_company AND h.IndexDocument = p_kind AND h.RecNo = ANY (p_keys)
       AND h.IssuantID = ANY (v_issuers)
     ORDER BY h.RecNo, d.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PrintDocuments(integer[], integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PrintDocuments(integer[], integer, boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_PrintDocuments IS
    'Rows of the quantity and rial prints (or the aggregated ones) of service purchase documents the session user may read; amounts only with right 1063.';
