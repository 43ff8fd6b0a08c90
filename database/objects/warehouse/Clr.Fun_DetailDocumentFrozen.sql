-- What a change of a warehouse document row at state 2 or above (confirmed, priced, part posted, posted)
-- may not touch: null when the change keeps all of it, else the name of the first part it changes. A
-- confirmed row is the warehouse's stock and, once priced, its value, so everything the keeper enters on a
-- row is frozen: the item (or service) and its unit, both quantities, the document, warehouse, place, date
-- and kind the row moves stock in, its base and receipt, attributes, dates and detection number, the
-- counterpart, cost centre and project with their groups, the weighing and the description. From state 4 the
-- row's quantity account (AccRNMoein, AccDes) is frozen too: a voucher carries it. Not frozen: the state
-- (its moves are the rules of Clr.Trg_Clr_DetailDocument_State), Row (the order rows are shown in), AdvertNo
-- and NoReceipt (copies of other documents' numbers, kept by renumbering), the posting reference
-- RNAccounting (the posting's and its take-back's alone) and the branch marks DRefMaster, DRegistryKey.
-- Shared by the rows' trigger and the save, so both freeze the same.
CREATE OR REPLACE FUNCTION Clr.Fun_DetailDocumentFrozen(o Tbl_Clr_DetailDocument, n Tbl_Clr_DetailDocument)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN o.Company IS DISTINCT FROM n.Company OR o.DRecNo IS DISTINCT FROM n.DRecNo
             OR o.RefRecNo IS DISTINCT FROM n.RefRecNo OR o.DIndexDocument IS DISTINCT FROM n.DIndexDocument
            THEN 'سند ردیف'
        WHEN o.RNObject IS DISTINCT FROM n.RNObject OR o.RNService IS DISTINCT FROM n.RNService
             OR coalesce(o.KindOfService, 1) IS DISTINCT FROM coalesce(n.KindOfService, 1)
             OR o.RNBarCode IS DISTINCT FROM n.RNBarCode
            THEN 'کالا'
        WHEN o.RNScruple IS DISTINCT FROM n.RNScruple THEN 'واحد سنجش'
        WHEN o.PriValue IS DISTINCT FROM n.PriValue OR o.ForValue IS DISTINCT FROM n.ForValue
             OR o.Value IS DISTINCT FROM n.Value OR o.ValueTotal IS DISTINCT FROM n.ValueTotal
            THEN 'مقدار'
        WHEN o.DRNCellar IS DISTINCT FROM n.DRNCellar OR o.RNPhysical IS DISTINCT FROM n.RNPhysical THEN 'انبار'
        WHEN o.DDocumentDate IS DISTINCT FROM n.DDocumentDate OR o.DDayNo IS DISTINCT FROM n.DDayNo
             OR o.DFiscalYear IS DISTINCT FROM n.DFiscalYear
            THEN 'تاریخ'
        WHEN o.RecNoAdvert IS DISTINCT FROM n.RecNoAdvert OR o.IndexAdvert IS DISTINCT FROM n.IndexAdvert
             OR o.RecNoReceipt IS DISTINCT FROM n.RecNoReceipt OR o.IndexReceipt IS DISTINCT FROM n.IndexReceipt
            THEN 'مبنا'
        WHEN o.SerialObject IS DISTINCT FROM n.SerialObject OR o.PrDate IS DISTINCT FROM n.PrDate
             OR o.ExDate IS DISTINCT FROM n.ExDate OR o.ConfDate IS DISTINCT FROM n.ConfDate
             OR o.MethodsCode IS DISTINCT FROM n.MethodsCode OR o.DetectNumber IS DISTINCT FROM n.DetectNumber
            THEN 'مشخصات کالا'
        WHEN o.RNDFormal IS DISTINCT FROM n.RNDFormal OR o.RNDCostCenter IS DISTINCT FROM n.RNDCostCenter
             OR o.RNDProject IS DISTINCT FROM n.RNDProject OR o.DRNGroupFormal IS DISTINCT FROM n.DRNGroupFormal
             OR o.DRNGroupCostFormal IS DISTINCT FROM n.DRNGroupCostFormal
             OR o.DRNGroupProjectFormal IS DISTINCT FROM n.DRNGroupProjectFormal
            THEN 'طرف مقابل'
        WHEN o.RefWeight IS DISTINCT FROM n.RefWeight THEN 'توزین'
        WHEN o.Des IS DISTINCT FROM n.Des THEN 'توضیحات'
        WHEN o.DIndexState >= 4 AND (o.AccRNMoein IS DISTINCT FROM n.AccRNMoein OR o.AccDes IS DISTINCT FROM n.AccDes)
            THEN 'حساب'
    END
$$;

COMMENT ON FUNCTION Clr.Fun_DetailDocumentFrozen IS
    'Names the first frozen part a change of a confirmed warehouse document row touches. Called by Clr.Trg_Clr_DetailDocument_State and dbo.SP_Clr_SaveDocument.';
