-- Goods requests (kind 1165) under a purchase contract, for every writer: each goods item requested is one
-- of the contract's, and all requests under the contract together ask for no more of it, in its main unit,
-- than the contract's active details hold. The contract is locked while the requests are summed, so two
-- sessions saving requests under one contract take turns and the second sees what the first committed.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_OrderBuy_Treaty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := NEW.Company;
    v_treaty integer;
    v_object integer;
    v_bad record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_headorderbuy' THEN
        v_treaty := NEW.RefTreaty;
        IF v_treaty IS NULL OR NEW.IndexDocument <> 1165 THEN
            RETURN NULL;
        END IF;
    ELSE
        IF NEW.DIndexDocument <> 1165 OR NEW.RNObject IS NULL THEN
            RETURN NULL;
        END IF;
        v_object := NEW.RNObject;
        SELECT h.RefTreaty INTO v_treaty FROM (SELECT * FROM Clr.Tbl_HeadOrderBuy h
                                                       WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
            WHERE h.Company = NEW.Company;
        IF v_treaty IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    PERFORM 1 FROM Tbl_Buy_DefineTreaty t WHERE t.RecNo = v_treaty AND t.Company + 0 = v_company FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'قرارداد انتخاب شده وجود ندارد.' USING ERRCODE = 'foreign_key_violation',
            DETAIL = format('treaty %s', v_treaty);
    END IF;
    SELECT r.RNObject, r.Requested, coalesce(v.PriQty, 0) AS Held, v.RefObject IS NULL AS Foreign INTO v_bad
      FROM (SELECT d.RNObject, sum(d.PriRqstQty) AS Requested
              FROM Clr.Tbl_HeadOrderBuy h
              JOIN Clr.Tbl_DetailOrderBuy d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
             WHERE h.Company = v_company AND h.RefTreaty = v_treaty AND h.IndexDocument = 1165
               AND d.RNObject IS NOT NULL
               AND (v_object IS NULL OR d.RNObject = v_object)
             GROUP BY d.RNObject) r
      LEFT JOIN View_Buy_ObjectTreaty v
        ON v.Company = v_company AND v.RefTreaty = v_treaty AND v.KindOfService = 1 AND v.RefObject = r.RNObject
     WHERE v.RefObject IS NULL OR r.Requested > v.PriQty
     ORDER BY r.RNObject
     LIMIT 1;
    IF FOUND THEN
        IF v_bad.Foreign THEN
            RAISE EXCEPTION '%', 'کالای انتخاب شده در قرارداد وجود ندارد.' USING ERRCODE = 'check_violation',
                DETAIL = format('treaty %s object %s', v_treaty, v_bad.RNObject);
        END IF;
        RAISE EXCEPTION '%', format('مقدار درخواست شده از مقدار قرارداد (%s) بیشتر است.', trim_scale(v_bad.Held))
            USING ERRCODE = 'check_violation',
                  DETAIL = format('treaty %s object %s requested %s', v_treaty, v_bad.RNObject, v_bad.Requested);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_OrderBuy_Treaty() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_HeadOrderBuy_Treaty AFTER INSERT OR UPDATE OF RefTreaty ON Clr.Tbl_HeadOrderBuy
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_OrderBuy_Treaty();
CREATE OR REPLACE TRIGGER Trg_Buy_DetailOrderBuy_Treaty AFTER INSERT OR UPDATE ON Clr.Tbl_DetailOrderBuy
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_OrderBuy_Treaty();

COMMENT ON FUNCTION dbo.Trg_Buy_OrderBuy_Treaty IS
    'Bounds goods requests under a contract by its quantities, under the contract''s lock. Trigger function of Trg_Buy_HeadOrderBuy_Treaty and Trg_Buy_DetailOrderBuy_Treaty.';
COMMENT ON TRIGGER Trg_Buy_HeadOrderBuy_Treaty ON Clr.Tbl_HeadOrderBuy IS
    'Requests under a contract stay within its quantities (dbo.Trg_Buy_OrderBuy_Treaty).';
COMMENT ON TRIGGER Trg_Buy_DetailOrderBuy_Treaty ON Clr.Tbl_DetailOrderBuy IS
    'Requests under a contract stay within its quantities (dbo.Trg_Buy_OrderBuy_Treaty).';
