-- Why the actual prices of a warehouse document (p_head) may not change while purchasing holds a
-- document-wide spread over them, null when none does: contract deductions withheld on it, or purchase
-- order costs spread over it or, for a document taken from purchase orders, over another priced document
-- of the same orders (whose shares were worked out with this one's prices). The warehouse's own spreads
-- (freight, discount) are its own check's.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_SpreadRefusal(p_company integer, p_head integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
BEGIN
    -- The header by its key alone, the company checked on what the key finds: by both, a company the
    -- statistics have not seen may take an index that begins with the company and read its headers whole.
    SELECT h.IndexDocument INTO v_kind
      FROM (SELECT h.Company, h.IndexDocument FROM Tbl_Clr_HeadDocument h WHERE h.RecNo = p_head OFFSET 0) h
     WHERE h.Company = p_company;
    IF v_kind IS NULL THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_SelectDeductionsTreaty s
                WHERE s.Company = p_company AND s.RefRecNo = p_head AND s.IndexDocument = v_kind) THEN
        RETURN 'ابتدا کسورات قانونی را حذف کنید.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_CostCarryOrderBuy c
                WHERE c.Company = p_company AND c.RefRecNo = p_head AND c.IndexDocument = v_kind) THEN
        RETURN 'ابتدا تسهیم هزینه کل سفارشات را حذف کنید.';
    END IF;
    -- The order family only of a document with rows taken from orders (it has none otherwise), asked apart:
    -- one question over both would be planned again at every call.
    IF NOT dbo.Fun_Buy_TakesFromOrders(p_company, p_head) THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Fun_Buy_OrderFamily(p_company, p_head) f
                 JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.RecNoAdvert = f.DRecNo
                                              AND d.IndexAdvert = 1166
                 JOIN Tbl_Clr_HeadDocument o ON o.Company = d.Company AND o.RecNo = d.RefRecNo
                 JOIN Tbl_Buy_CostCarryOrderBuy c ON c.Company = o.Company AND c.RefRecNo = o.RecNo
                                                 AND c.IndexDocument = o.IndexDocument
                WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company
                                 AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2)) THEN
        RETURN 'ابتدا تسهیم هزینه کل سفارشات را حذف کنید.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_SpreadRefusal(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_SpreadRefusal IS
    'Why a warehouse document''s actual prices may not change under purchasing''s spreads (deductions, order costs). Called by Clr.SP_CheckNoSpread.';
