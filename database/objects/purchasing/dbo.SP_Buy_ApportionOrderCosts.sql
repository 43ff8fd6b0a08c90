-- Spreads the purchase order costs chosen (p_costs: [{"advertrecno": cost row, "advertindex": its document's
-- kind}, ...], each among what dbo.Fun_Buy_OrderCostRows offers the document, once) over the actual prices of
-- a warehouse document's rows by quantity (p_basis 1), invoice amount (2) or equally (3), or takes them back
-- (p_costs null): one transaction with the header locked, under the spread's rights. A stored spread is
-- always taken back first, exactly as it was added (Tbl_Buy_CostCarryOrderShare). Only rows without freight
-- of their own take a share; their shares go into Other (and OtherValuta), the cost, the stock-card row and
-- the user's staging row follow. The amounts are the cost rows' own, never the caller's. A document taken
-- from purchase orders (base kind 1166), none of whose rows a later document was taken from, takes its
-- part of the costs by the basis over every document of the order family (dbo.Fun_Buy_OrderFamily), and all
-- of them keep one basis; otherwise the whole amount. Either way the shares add up to the part to the rial
-- (the remainder by largest fraction, the earlier row first). Refused while a row is posted or priced by the
-- run, a row has no actual price, or an order of the family is not wholly received and priced. Returns the
-- shares in row order.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_ApportionOrderCosts(p_head integer, p_basis integer, p_costs jsonb)
RETURNS numeric[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_take boolean := p_costs IS NULL;
    v_bad record;
    v_rows integer[];
    v_weights numeric[];
    v_total numeric;
    v_valuta numeric;
    v_base numeric;
    v_part numeric;
    v_partv numeric;
    v_shares numeric[];
    v_sharesv numeric[];
    v_wide boolean;
    v_units integer;
BEGIN
    IF NOT v_take AND (p_basis IS NULL OR p_basis NOT IN (1, 2, 3)) THEN
        RAISE EXCEPTION 'unknown spread basis %', p_basis USING ERRCODE = 'invalid_parameter_value';
    END IF;
    h := Clr.Fun_LockedHeader(v_company, v_actor.UserID, p_head);
    PERFORM Clr.SP_RequireSpreadRights(h.IndexDocument, v_take);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.Company = v_company AND d.RefRecNo = p_head AND d.DIndexState = 5) THEN
        RAISE EXCEPTION 'ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT o.CodeObject, o.NameObject INTO v_bad
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
      JOIN Tbl_Clr_CardexObject c ON c.Company = p.Company AND c.RefPrice = p.RecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = v_company AND d.RefRecNo = p_head AND (c.IsPrice = 1 OR coalesce(c.AdvertNo, 0) > 0)
     ORDER BY d.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'کالای "' || coalesce(v_bad.CodeObject, '') || ' ' || coalesce(v_bad.NameObject, '')
                             || '" قیمت گذاری شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_take AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_CostCarryOrderBuy c WHERE c.Company = v_company AND c.RefRecNo = p_head) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;

    -- The stored spread back out, share by share as added.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    WITH s AS (DELETE FROM Tbl_Buy_CostCarryOrderShare x WHERE x.Company = v_company AND x.RefRecNo = p_head
               RETURNING x.RefPrice, x.Share, x.ShareValuta)
    UPDATE Tbl_Clr_DetailPrice p
       SET Other = coalesce(p.Other, 0) - s.Share,
           OtherValuta = CASE WHEN s.ShareValuta = 0 THEN p.OtherValuta ELSE coalesce(p.OtherValuta, 0) - s.ShareValuta END
      FROM s WHERE p.Company = v_company AND p.RecNo = s.RefPrice;
    DELETE FROM Tbl_Buy_CostCarryOrderBuy c WHERE c.Company = v_company AND c.RefRecNo = p_head;

    IF NOT v_take THEN
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = v_company AND d.RefRecNo = p_head
                      AND coalesce((SELECT sum(p.SumTot) FROM Tbl_Clr_DetailPrice p
                                     WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0) = 0) THEN
            RAISE EXCEPTION 'برای همه اقلام قیمت گذاری واقعی انجام نشده است.' USING ERRCODE = 'check_violation';
        END IF;
        CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_Family (DRecNo integer, PriQty numeric) ON COMMIT DROP;
        PERFORM Main.SP_RequireOwnTempTable('tmp_buy_family');
        DELETE FROM Tmp_Buy_Family;
        INSERT INTO Tmp_Buy_Family SELECT f.DRecNo, f.PriQty FROM dbo.Fun_Buy_OrderFamily(v_company, p_head) f;
        -- Every order of the family wholly received and priced.
        IF EXISTS (SELECT 1 FROM Tmp_Buy_Family f
                    WHERE f.PriQty IS DISTINCT FROM
                          (SELECT coalesce(sum(d.PriValue), 0) FROM Tbl_Clr_DetailDocument d
                            WHERE d.Company = v_company AND d.RecNoAdvert = f.DRecNo AND d.IndexAdvert = 1166
                              AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company
                                             AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2))) THEN
            RAISE EXCEPTION '%', ' تمام سفارش های فاکتور خرید و قیمت گذاری نشده است' USING ERRCODE = 'check_violation';
        END IF;
        -- One basis for every document of the family.
        IF EXISTS (SELECT 1 FROM Tbl_Buy_CostCarryOrderBuy c
                    WHERE c.Company = v_company AND c.IndexCost <> p_basis
                      AND c.RefRecNo IN (SELECT d.RefRecNo FROM Tbl_Clr_DetailDocument d JOIN Tmp_Buy_Family f
                                             ON d.RecNoAdvert = f.DRecNo AND d.IndexAdvert = 1166
                                          WHERE d.Company = v_company)) THEN
            RAISE EXCEPTION '%', 'مبنای تسهیم فاکتور خرید های این  سفارش باید یکی باشد.' USING ERRCODE = 'check_violation';
        END IF;

        CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_OrderCosts (AdvertRecNo integer, AdvertIndex integer, Amount numeric,
                                                            Valuta numeric) ON COMMIT DROP;
        PERFORM Main.SP_RequireOwnTempTable('tmp_buy_ordercosts');
        DELETE FROM Tmp_Buy_OrderCosts;
        INSERT INTO Tmp_Buy_OrderCosts (AdvertRecNo, AdvertIndex)
        SELECT (e->>'advertrecno')::integer, (e->>'advertindex')::integer FROM jsonb_array_elements(p_costs) e;
        IF EXISTS (SELECT 1 FROM Tmp_Buy_OrderCosts GROUP BY AdvertRecNo, AdvertIndex HAVING count(*) > 1) THEN
            RAISE EXCEPTION '%', 'هزینه انتخابی بیش از یک بار انتخاب شده است.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tmp_Buy_OrderCosts t SET Amount = o.SumTot, Valuta = o.SumTotValuta
          FROM dbo.Fun_Buy_OrderCostOffer(v_company, v_actor.UserID, p_head) o
         WHERE o.AdvertRecNo = t.AdvertRecNo AND o.AdvertIndex = t.AdvertIndex;
        IF EXISTS (SELECT 1 FROM Tmp_Buy_OrderCosts WHERE Amount IS NULL) THEN
            RAISE EXCEPTION '%', 'هزینه انتخابی از هزینه های قابل انتخاب این سند نیست.' USING ERRCODE = 'check_violation';
        END IF;
        v_total := trim_scale(coalesce((SELECT sum(t.Amount) FROM Tmp_Buy_OrderCosts t), 0));
        v_valuta := trim_scale(coalesce((SELECT sum(t.Valuta) FROM Tmp_Buy_OrderCosts t), 0));
        IF v_total <= 0 THEN
            RAISE EXCEPTION 'لطفا مبلغ تسهيم را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;

        -- The rows that take a share: no freight of their own.
        SELECT array_agg(p.RecNo ORDER BY d.Row, d.DRecNo),
               array_agg(CASE p_basis WHEN 1 THEN coalesce(d.Value, d.PriValue) WHEN 2 THEN coalesce(p.TotFactor, 0)
                                      ELSE 1 END ORDER BY d.Row, d.DRecNo)
          INTO v_rows, v_weights
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = v_company AND d.RefRecNo = p_head AND coalesce(p.CostCarry, 0) = 0;
        IF v_rows IS NULL THEN
            RAISE EXCEPTION 'برای تمامی کالاها هزینه حمل وارد شده است.' USING ERRCODE = 'check_violation';
        END IF;
        v_base := (SELECT sum(w) FROM unnest(v_weights) w);
        v_wide := h.IndexBase = 1166 AND EXISTS (SELECT 1 FROM Tmp_Buy_Family)
                  AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailDocument n
                                      ON n.Company = d.Company AND n.RecNoAdvert = d.DRecNo AND n.IndexAdvert = h.IndexDocument
                                   WHERE d.Company = v_company AND d.RefRecNo = p_head);
        v_part := v_total;
        v_partv := v_valuta;
        IF v_wide THEN
            -- The family's receipts with their actual prices, of order rows without freight of their own.
            CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_FamilyReceipts (OrderRow integer, Qty numeric, Unit integer,
                                                                    Amount numeric) ON COMMIT DROP;
            PERFORM Main.SP_RequireOwnTempTable('tmp_buy_familyreceipts');
            DELETE FROM Tmp_Buy_FamilyReceipts;
            INSERT INTO Tmp_Buy_FamilyReceipts
            SELECT f.DRecNo, d.PriValue, d.RNScruple, p.TotFactor
              FROM Tmp_Buy_Family f
              JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RecNoAdvert = f.DRecNo AND d.IndexAdvert = 1166
              JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
             WHERE coalesce((SELECT sum(q.CostCarry) FROM Tbl_Clr_DetailDocument e
                               JOIN Tbl_Clr_DetailPrice q ON q.Company = e.Company AND q.RefRecNo = e.DRecNo AND q.IndexKind = 2
                              WHERE e.Company = v_company AND e.RecNoAdvert = f.DRecNo AND e.IndexAdvert = 1166), 0) = 0;
            IF p_basis = 1 THEN
                SELECT count(DISTINCT r.Unit) INTO v_units FROM Tmp_Buy_FamilyReceipts r;
                IF v_units > 1 THEN
                    RAISE EXCEPTION '%', 'فاکتور خرید های این سفارش با واحد سنجش های مختلف ثبت شده نمی توان مقداری تسهیم انجام شود'
                        USING ERRCODE = 'check_violation';
                END IF;
                v_base := (SELECT sum(r.Qty) FROM Tmp_Buy_FamilyReceipts r);
            ELSIF p_basis = 2 THEN
                v_base := (SELECT sum(r.Amount) FROM Tmp_Buy_FamilyReceipts r);
            ELSE
                v_base := (SELECT count(DISTINCT r.OrderRow) FROM Tmp_Buy_FamilyReceipts r);
            END IF;
            IF coalesce(v_base, 0) > 0 THEN
                -- This document's part, whole in the amount's own units.
                v_part := least(v_total, round(v_total * (SELECT sum(w) FROM unnest(v_weights) w) / v_base,
                                               greatest(scale(v_total), 0)));
                v_partv := least(v_valuta, round(v_valuta * (SELECT sum(w) FROM unnest(v_weights) w) / v_base,
                                                 greatest(scale(v_valuta), 0)));
            END IF;
        END IF;
        IF coalesce(v_base, 0) <= 0 THEN
            RAISE EXCEPTION 'مقادیر مبنای تسهیم صحیح نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_shares := Clr.Fun_LargestRemainder(v_part, v_weights);
        v_sharesv := CASE WHEN v_partv > 0 THEN Clr.Fun_LargestRemainder(v_partv, v_weights)
                          ELSE array_fill(0::numeric, ARRAY[cardinality(v_rows)]) END;
        IF v_shares IS NULL THEN
            RAISE EXCEPTION 'مقادیر مبنای تسهیم صحیح نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        INSERT INTO Tbl_Buy_CostCarryOrderShare (Company, RefRecNo, RefPrice, Share, ShareValuta)
        SELECT v_company, p_head, u.RecNo, u.Share, u.ShareV FROM unnest(v_rows, v_shares, v_sharesv) AS u(RecNo, Share, ShareV);
        UPDATE Tbl_Clr_DetailPrice p
           SET Other = coalesce(p.Other, 0) + u.Share,
               OtherValuta = CASE WHEN u.ShareV = 0 THEN p.OtherValuta ELSE coalesce(p.OtherValuta, 0) + u.ShareV END
          FROM unnest(v_rows, v_shares, v_sharesv) AS u(RecNo, Share, ShareV)
         WHERE p.Company = v_company AND p.RecNo = u.RecNo;
        INSERT INTO Tbl_Buy_CostCarryOrderBuy (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex, SumTot,
                                               IndexCost, SumTotValuta)
        SELECT v_company, p_head, h.IndexDocument, t.AdvertRecNo, t.AdvertIndex, t.Amount, p_basis, t.Valuta
          FROM Tmp_Buy_OrderCosts t;
    END IF;

    -- Every actual price of the document: its cost by the one rule, then what follows from its change.
    WITH n AS (SELECT p.RecNo, p.SumTot AS OldSum, Clr.Fun_PriceTotals(to_jsonb(p), v_company) AS T
                 FROM Tbl_Clr_DetailDocument d
                 JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                WHERE d.Company = v_company AND d.RefRecNo = p_head)
    UPDATE Tbl_Clr_DetailPrice p
       SET SumTot = round((n.T ->> 'SumTot')::numeric, 3),
           Tot = round(coalesce(p.Tot, 0) + (n.T ->> 'SumTot')::numeric - coalesce(n.OldSum, 0), 3)
      FROM n
     WHERE p.Company = v_company AND p.RecNo = n.RecNo AND p.SumTot IS DISTINCT FROM round((n.T ->> 'SumTot')::numeric, 3);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    UPDATE Tbl_Clr_CardexObject c SET Tot = coalesce(p.Tot, 0)
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
     WHERE d.Company = v_company AND d.RefRecNo = p_head AND c.Company = p.Company AND c.RefPrice = p.RecNo
       AND c.Tot IS DISTINCT FROM coalesce(p.Tot, 0);
    UPDATE Tbl_Clr_TempExportation t SET TotActual = p.SumTot, RateActual = Clr.Fun_Rate(p.SumTot, coalesce(d.Value, d.PriValue))
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
     WHERE d.Company = v_company AND d.RefRecNo = p_head
       AND t.Company = d.Company AND t.UserID = v_actor.UserID AND t.DRecNo = d.DRecNo;
    RETURN v_shares;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ApportionOrderCosts(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ApportionOrderCosts(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ApportionOrderCosts IS
    'Spreads or takes back the purchase order costs charged to a warehouse document over its actual prices, in one transaction. Called by TForm_Buy_DailyCostCarryGeneric and dbo.SP_Buy_SpreadInvoice.';
