-- Why the actual prices of a warehouse document (p_head) may not change while purchasing holds a
-- document-wide spread over them, null when none does: contract deductions withheld on it, or an allocation
-- of purchase order costs. The warehouse's own spreads (freight, discount) are its own check's.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_SpreadRefusal(p_company integer, p_head integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_held boolean := false;
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_head;
    IF v_kind IS NULL THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_SelectDeductionsTreaty s
                WHERE s.Company = p_company AND s.RefRecNo = p_head AND s.IndexDocument = v_kind) THEN
        RETURN 'ابتدا کسورات قانونی را حذف کنید.';
    END IF;
    -- The order-cost allocations' table comes with their allocation.
    IF to_regclass('dbo.tbl_buy_costcarryorderbuy') IS NOT NULL THEN
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I c WHERE c.Company = $1 AND c.RefRecNo = $2 AND c.IndexDocument = $3)',
                       'dbo', 'tbl_buy_costcarryorderbuy')
           INTO v_held USING p_company, p_head, v_kind;
        IF v_held THEN
            RETURN 'ابتدا تسهیم هزینه کل سفارشات را حذف کنید.';
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_SpreadRefusal(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_SpreadRefusal IS
    'Why a warehouse document''s actual prices may not change under purchasing''s spreads (deductions, order costs). Called by Clr.SP_CheckNoSpread.';
