-- Holds a contract's quantities against its counted sales: takes the contract's row lock (FOR NO KEY
-- UPDATE, held to the commit, so that two saves selling under one contract, or a sale and a change of the
-- contract's lines, run one after the other and the later one sees what the earlier committed), then
-- refuses when an item (one item when p_object is given) is sold beyond what the contract allows.
-- p_sale: the refusal is the sale document's (an item sold beyond what is left), else the contract line's
-- (a quantity below what was sold).
CREATE OR REPLACE FUNCTION Sal.SP_RequireTreatyQuantities(p_company integer, p_treaty integer, p_kind integer,
                                                          p_object integer, p_sale boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_name text;
BEGIN
    PERFORM 1 FROM Sal.Tbl_DefineTreaty t WHERE t.Company = p_company AND t.RecNo = p_treaty FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT e.* INTO v_bad FROM Sal.Fun_TreatyExcess(p_company, p_treaty, p_kind, p_object) e LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF NOT p_sale THEN
        RAISE EXCEPTION 'مقدار وارده کمتر از مقدار فروش رفته میباشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_bad.KindOfService = 2 THEN
        SELECT s.ServiceName INTO v_name FROM Sal.Tbl_DefineService s
         WHERE s.Company = p_company AND s.RecNo = v_bad.RefObject;
    ELSE
        SELECT o.NameObject INTO v_name FROM Tbl_Clr_DefineObject o
         WHERE o.Company = p_company AND o.RecNo = v_bad.RefObject;
    END IF;
    PERFORM Sal.SP_RaiseDocumentError('مقدار فروش "' || coalesce(v_name, '') || '" از مانده قرارداد بیشتر می باشد.',
                                      0, 'Qty');
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireTreatyQuantities(integer, integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RequireTreatyQuantities IS
    'Refuses, under the contract''s lock, sales beyond a sale contract''s quantities. Called by the contract line save, the sale save and the contract guards.';
