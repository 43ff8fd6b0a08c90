-- The cost rows a warehouse document (p_head) may be charged with, and those it carries (Charged): rows of
-- service purchases past their temporary state and, for a document taken from purchase orders (base kind
-- 1166), only those bought for its rows' orders that are still open, charged to no document of another kind;
-- for a receipt taken from an order's invoice (or the other way round) those bought for the orders of its
-- base rows, charged to no other document; otherwise any not made for a sale, with the service rows of
-- other purchase invoices, charged to no other document. Each with its document's number, date, supplier and tracking number, its service and its amount
-- (the sums of its price rows; a service purchase's only with right 1063). Only of documents the user may
-- see; for the session's company, a document the user may read in a warehouse whose prices the user sees,
-- under the kind's pricing right.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostRows(p_head integer)
RETURNS TABLE (AdvertRecNo integer, AdvertIndex integer, DocumentNo varchar, DocumentDate varchar,
               NameFormal varchar, NoDetection varchar, ServiceName varchar, SumTot numeric,
               SumTotValuta numeric, Charged boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_amounts boolean;
BEGIN
    SELECT * INTO h FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_head;
    -- A document the user may read and whose prices the user sees (an invoice's by its pricing right below).
    IF NOT FOUND OR NOT h.IndexDocument = ANY (Clr.Fun_ReadableKinds())
       OR (h.IndexDocument <> 1169 AND h.RNCellar IS NOT NULL AND NOT h.RNCellar = ANY (Clr.Fun_PricedCellars())) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = h.IndexDocument));
    v_amounts := dbo.Fun_Buy_ServicePricesShown();
    RETURN QUERY
    SELECT o.AdvertRecNo, o.AdvertIndex, o.DocumentNo, o.DocumentDate, o.NameFormal, o.NoDetection, o.ServiceName,
           CASE WHEN v_amounts OR o.AdvertIndex IN (1169, 1170) THEN o.SumTot END,
           CASE WHEN v_amounts OR o.AdvertIndex IN (1169, 1170) THEN o.SumTotValuta END, o.Charged
      FROM dbo.Fun_Buy_OrderCostOffer(v_company, v_actor.UserID, p_head) o;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderCostRows(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostRows IS
    'The order costs a warehouse document may carry and those it carries. Called by the order-cost picker and dbo.SP_Buy_ApportionOrderCosts.';
