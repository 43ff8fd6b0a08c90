-- The header of a warehouse note a sale document issues (kind p_kind, warehouse p_cellar, number p_number,
-- 0 for the next), as the warehouse's save takes it: the sale document's date, fiscal year, project and
-- accounting groups, the detail account of its sale centre as cost centre, and as counter-party none for a
-- cost-centre form, the supplier when the form uses it, else the customer's detail account when the
-- company delivers on the customer's (SalDelivery 1, the default), the seller's when on the seller's (2).
CREATE OR REPLACE FUNCTION Sal.Fun_DeliveryHeader(p_company integer, p_recno integer, p_kind integer,
                                                  p_cellar integer, p_number integer)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT jsonb_build_object(
               'Company', h.Company, 'RecNo', 0, 'IndexDocument', p_kind, 'DocumentNo', coalesce(p_number, 0),
               'FiscalYear', h.FiscalYear, 'DocumentDate', h.DocumentDate, 'RNCellar', p_cellar,
               'RNFormal', CASE WHEN coalesce(f.CostCenter, 0) = 1 THEN NULL
                                WHEN coalesce(f.UseSupplierAsFormal, 0) = 1
                                    THEN coalesce(h.RNPersona_Supplier, h.RNCompany_Supplier)
                                WHEN coalesce(m.SalDelivery, 1) = 1 THEN c.RefFormal
                                WHEN m.SalDelivery = 2 THEN coalesce(s.RNPersona, s.RNCompany) END,
               'RNCostCenter', sc.RefFormal, 'RNProject', h.RefProject, 'IndexBase', h.IndexDocument,
               'RefSale', h.RecNo, 'AutoPrice', 1, 'System', 0, 'IndexState', 1,
               'RNGroupFormal', h.RNGroupFormal, 'RNGroupCostFormal', h.RNGroupCostFormal,
               'RNGroupProjectFormal', h.RNGroupProjectFormal)
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      LEFT JOIN Main.Tbl_SystemManager m ON m.Company = h.Company
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_DefineSeller s ON s.Company = h.Company AND s.RecNo = h.RefSeller
      LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RefSaleCenter
     WHERE h.Company = p_company AND h.RecNo = p_recno
$$;
REVOKE ALL ON FUNCTION Sal.Fun_DeliveryHeader(integer, integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DeliveryHeader IS
    'The warehouse header a sale document''s delivery note or consignment return is saved with. Called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
