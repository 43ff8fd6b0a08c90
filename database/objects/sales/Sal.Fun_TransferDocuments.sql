-- The sale documents (their keys, in this order) as a transfer file carries them to another server: one
-- entry per row, with the document's key, number and date and every reference by its code (customer,
-- group, seller, project, warehouse, sale centre, method, site, item or service, barcode, currency), so
-- that the receiver finds its own rows by code and never by this server's keys. Gift rows stay behind:
-- the receiver's save values its factors again. Each row carries its amount factors in "Factors" (the
-- factor's code, its parameter and whether it was set by hand), for a receiver that takes them. Only documents the session user may view, of the session's
-- company; prices and the advance payment only for a user who may see amounts (else 0, so that the
-- receiver takes its declared prices).
CREATE OR REPLACE FUNCTION Sal.Fun_TransferDocuments(p_recnos integer[])
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    RETURN (
        SELECT coalesce(jsonb_agg(jsonb_build_object(
                   'SourceRecNo', h.RecNo, 'DocumentNo', h.DocumentNo::text, 'DocumentDate', h.DocumentDate,
                   'CustomerCode', coalesce(c.CustomerCode, ''), 'CodeGroupCustomer', coalesce(g.GroupCode, ''),
                   'SellerCode', coalesce(s.SellerCode, ''), 'CodeProject', coalesce(p.CodeProject, ''),
                   'CodeCellar', coalesce(w.CodeCellar, ''), 'SaleCenterCode', coalesce(sc.SaleCenterCode, ''),
                   'SaleMethodCode', coalesce(m.MethodCode, ''), 'DeliverySiteCode', coalesce(ds.SiteCode, ''),
                   'KindOfService', d.KindOfService::text, 'BarCode', coalesce(b.BarCode, ''),
                   'CodeObject', coalesce(o.CodeObject, ''),
                   'RNScruple', CASE WHEN d.RNScruple IS NOT DISTINCT FROM o.RNScruple THEN '1' ELSE '2' END,
                   'Qty', trim_scale(d.Qty)::text,
                   'Rate', CASE WHEN v_amounts THEN trim_scale(d.Rate)::text ELSE '0' END,
                   'CodeValuta', coalesce(v.CodeFormal, ''),
                   'CurRate', CASE WHEN v_amounts THEN coalesce(trim_scale(d.CurRate)::text, '0') ELSE '0' END,
                   'CurEqualRate', coalesce(trim_scale(d.CurEqualRate)::text, '0'), 'Des', coalesce(d.Des, ''),
                   'PreAmount', CASE WHEN v_amounts THEN coalesce(trim_scale(h.PreAmount)::text, '0') ELSE '0' END,
                   'Factors', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                                      'BelongCode', f.BelongCode,
                                      'Amount', CASE WHEN v_amounts THEN coalesce(trim_scale(b.Amount)::text, '0')
                                                     ELSE '0' END,
                                      'IsChange', CASE WHEN v_amounts THEN b.IsChange ELSE 0 END)
                                      ORDER BY b.RecNo), '[]')
                                 FROM Sal.Tbl_DetailBelong b
                                 JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
                                WHERE b.Company = d.Company AND b.RefRecNo = d.RefRecNo AND b.RefDRecNo = d.DRecNo))
                   ORDER BY k.ord, d.Row, d.DRecNo), '[]')
          FROM unnest(p_recnos) WITH ORDINALITY k(recno, ord)
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_company AND h.RecNo = k.recno
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo AND coalesce(d.IsGift, 0) = 0
          LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
          LEFT JOIN Sal.Tbl_GroupCustomer g ON g.Company = h.Company AND g.RecNo = h.RefGroupCustomer
          LEFT JOIN Sal.Tbl_DefineSeller s ON s.Company = h.Company AND s.RecNo = h.RefSeller
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RefProject
          LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = coalesce(d.RNCellar, h.RefCellar)
          LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = h.Company
                                               AND sc.RecNo = coalesce(d.DRefSaleCenter, h.RefSaleCenter)
          LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = h.Company
                                              AND m.RecNo = coalesce(d.DRefSaleMethod, h.RefSaleMethod)
          LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = h.Company
                                                 AND ds.RecNo = coalesce(d.DRefDeliverySite, h.RefDeliverySite)
          LEFT JOIN Sal.View_ObjectsAndServicesNew o ON o.Company = d.Company AND o.RecNo = d.RNObject
                                                    AND o.KindOfService = d.KindOfService
          LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta
         WHERE Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view'));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_TransferDocuments(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_TransferDocuments(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_TransferDocuments IS
    'Sale documents with their rows and their amount factors by code, as the transfer files carry them; only those the session user may view, amounts only with the amounts right. Called by SaleTransfer::fSendDocuments.';
