-- Brings a stored service purchase document into the session user's buffer, in this order:
-- - p_deltemp: the user's buffer rows (Tbl_Clr_TempExportation) and chosen orders (Tbl_Buy_SelectDocumentsBuy) go;
-- - p_fetch: one buffer row per row of the document in Row order, with the service's code and name, the
--   unit's name, the party's, cost centre's, activity's and account's codes and names, the quantities as
--   text; UseRecNo set for a row a later document or a plaque cost document took, or a goods document spread
--   as an order cost; the document's orders
--   into the user's chosen orders, with their number, date and title;
-- - p_price: the price fields from the rows' price rows, for a user who may see them (right 1063): TotActual
--   the sum of Tot of the actual price rows, RateActual that over the quantity (3 places, 0 without a
--   quantity), TotRepair their invoice amount, RateRepair their tax percentage; TotSurvey and RateSurvey the
--   same of the survey price rows. For anyone else they stay empty.
-- The document must be one the user may see (its own, or another issuer's by the group rights of system
-- 2500); another one fetches nothing. Returns how many rows were fetched.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SQLDetailDocument(integer, boolean, boolean, boolean);
CREATE FUNCTION dbo.SP_Buy_SQLDetailDocument(p_recno integer, p_deltemp boolean, p_fetch boolean, p_price boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_kind integer;
    v_count integer := 0;
BEGIN
    IF p_deltemp THEN
        DELETE FROM Tbl_Clr_TempExportation t WHERE t.Company = v_company AND t.UserID = v_user;
        DELETE FROM Tbl_Buy_SelectDocumentsBuy s WHERE s.Company = v_company AND s.UserID = v_user;
    END IF;
    SELECT d.IndexDocument INTO v_kind FROM Tbl_Buy_HeadDocument d
     WHERE d.Company = v_company AND d.RecNo = p_recno AND Clr.Fun_IssuerAllowed(v_company, v_user, d.IssuantID, 'View');
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF p_fetch THEN
        INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo,
            RNBarCode, RNObject, CodeObject, NameObject, KindOfService, MethodsCode, RNScruple, NameScruple,
            PriScruple, ForScruple, Each, Equal, Value, ValueTotal, PriValue, ForValue, PrDate, ExDate, ConfDate,
            Des, RNFormal, CodeFormal, NameFormal, DRNGroupFormal, RNCostCenter, CodeCostCenter, NameCostCenter,
            DRNGroupCostFormal, RNProject, CodeProject, NameProject, DRNGroupProjectFormal, CodeMoein,
            RecNoReceipt, IndexReceipt, NoReceipt, NameReceipt, RefWeight, WeightNo, SerialObject, DIndexState,
            UseRecNo, SaveRecord, DetectNumber, DRefMaster, DRegistryKey)
        SELECT v_company, v_user, d.Row, d.DRecNo, d.RecNoAdvert, d.IndexAdvert, d.AdvertNo, d.RNBarCode,
               d.RNService, s.ServiceCode, s.ServiceName, 2, d.MethodsCode, d.RNScruple, u.NameScruple,
               s.RNScruple, d.RNScruple, 1, 1, trim_scale(d.Value)::text,
               trim_scale(d.ValueTotal)::text, d.PriValue, d.ForValue, d.PrDate, d.ExDate,
               d.ConfDate, d.Des, d.RNDFormal, f.CodeFormal, f.NameFormal, d.DRNGroupFormal, d.RNDCostCenter,
               c.CodeCostCenter, c.NameCostCenter, d.DRNGroupCostFormal, d.RNDProject, p.CodeProject, p.NameProject,
               d.DRNGroupProjectFormal, m.CodeMoein, d.RecNoReceipt, d.IndexReceipt, d.NoReceipt, k.NameKind,
               d.RefWeight, (SELECT wh.DocumentNo FROM Clr.Tbl_DetailWeight w
                               JOIN Clr.Tbl_HeadWeight wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
                              WHERE w.Company = d.Company AND w.DRecNo = d.RefWeight),
               d.SerialObject, d.DIndexState,
               CASE WHEN dbo.Fun_Buy_RowHeldReason(v_company, d.DRecNo, v_kind)
                         IN ('از سند فوق در عملیات های بعدی استفاده شده است.',
                             'بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.') THEN 1 ELSE 0 END,
               0, d.DetectNumber, d.DRefMaster, d.DRegistryKey
          FROM Tbl_Buy_DetailDocument d
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
          LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNDCostCenter
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein
          LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.IndexReceipt
         WHERE d.Company = v_company AND d.RefRecNo = p_recno
         ORDER BY d.Row, d.DRecNo;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        INSERT INTO Tbl_Buy_SelectDocumentsBuy (IndexDocument, RefRecNo, AdvertRecNo, AdvertIndex, DocumentNo,
                                                DocumentDate, Title, Company, UserID)
        SELECT o.IndexDocument, o.RefRecNo, o.AdvertRecNo, o.AdvertIndex, b.DocumentNo::text, b.DocumentDate,
               b.Title, v_company, v_user
          FROM Tbl_Buy_DocumentsOrderBuy o
          JOIN Clr.Tbl_HeadOrderBuy b ON b.Company = o.Company AND b.RecNo = o.AdvertRecNo AND b.IndexDocument = o.AdvertIndex
         WHERE o.Company = v_company AND o.RefRecNo = p_recno
         ORDER BY b.DocumentNo;
    END IF;
    IF p_price AND (v_user = 0 OR dbo.Fun_Buy_ServicePricesShown()) THEN
        UPDATE Tbl_Clr_TempExportation t
           SET TotActual = x.Actual,
               RateActual = CASE WHEN d.Value <> 0 THEN round(x.Actual / d.Value, 3) ELSE 0 END,
               TotRepair = x.Factor, RateRepair = x.Tax, TotSurvey = x.Survey,
               RateSurvey = CASE WHEN d.Value <> 0 THEN round(x.Survey / d.Value, 3) ELSE 0 END
          FROM Tbl_Buy_DetailDocument d
          CROSS JOIN LATERAL (SELECT coalesce(sum(p.Tot) FILTER (WHERE p.IndexKind = 2), 0) AS Actual,
                                     coalesce(sum(p.TotFactor) FILTER (WHERE p.IndexKind = 2), 0) AS Factor,
                                     coalesce(max(p.Tax) FILTER (WHERE p.IndexKind = 2), 0) AS Tax,
                                     coalesce(sum(p.Tot) FILTER (WHERE p.IndexKind = 1), 0) AS Survey
                                FROM Tbl_Buy_DetailPrice p
                               WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) x
         WHERE t.Company = v_company AND t.UserID = v_user AND d.Company = v_company AND d.DRecNo = t.DRecNo
           AND d.RefRecNo = p_recno;
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SQLDetailDocument(integer, boolean, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SQLDetailDocument(integer, boolean, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SQLDetailDocument IS
    'Brings a stored service purchase document into the session user''s buffer, its prices for a user who may see them. Called by BuyDocumentsData::fLoad, pFillPrices and pClearBuffer.';
