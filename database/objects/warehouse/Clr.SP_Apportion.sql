-- Spreads a document-wide freight bill (p_mode 1) or discount (3) of p_total rials over the actual prices of a
-- warehouse document's rows, by quantity (p_basis 1), invoice amount (2) or equally (3), or takes the
-- spread back (p_total NULL): one transaction with the header locked, under the kind's pricing right (and, for
-- purchase receipts and invoices, the spread's own rights). Only
-- rows without a freight or discount of their own take a share; the shares add up to the total exactly
-- (Clr.Fun_LargestRemainder). Each share goes into its price row's CostCarryGeneric or RialDiscountGeneric,
-- and the row's value, tax and duty follow by the one rule of the totals (Clr.Fun_PriceTotals), so that a
-- discount taken back takes the tax worked out with it along; the part the price row adds, its stock-card
-- row and the user's staging row follow by the change of its value; taken back, a row holds no share again
-- (null, as before any spread). Returns the shares in row order.
DROP FUNCTION IF EXISTS Clr.SP_Apportion(integer, integer, integer, numeric, integer);
CREATE FUNCTION Clr.SP_Apportion(p_head integer, p_mode integer, p_basis integer, p_total numeric,
                                 p_company integer DEFAULT NULL)
RETURNS numeric[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_head Tbl_Clr_HeadDocument%ROWTYPE;
    v_take boolean := p_total IS NULL;
    v_rows integer[];
    v_weights numeric[];
    v_shares numeric[];
    v_bad record;
    v_column text := CASE p_mode WHEN 1 THEN 'CostCarryGeneric' ELSE 'RialDiscountGeneric' END;
BEGIN
    IF p_mode NOT IN (1, 3) OR (NOT v_take AND p_basis NOT IN (1, 2, 3)) THEN
        RAISE EXCEPTION 'unknown spread % by %', p_mode, p_basis USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_head := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_head);
    PERFORM Clr.SP_RequireSpreadRights(v_head.IndexDocument, v_take);
    IF NOT v_take AND p_total <= 0 THEN
        RAISE EXCEPTION 'لطفا مبلغ تسهيم را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head AND d.DIndexState = 5) THEN
        RAISE EXCEPTION 'ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT o.CodeObject, o.NameObject INTO v_bad
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
      JOIN Tbl_Clr_CardexObject c ON c.Company = p.Company AND c.RefPrice = p.RecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head AND (c.IsPrice = 1 OR coalesce(c.AdvertNo, 0) > 0)
     ORDER BY d.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'کالای "' || coalesce(v_bad.CodeObject, '') || ' ' || coalesce(v_bad.NameObject, '')
                             || '" قیمت گذاری شده است.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_take THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_CostCarry x WHERE p_mode = 1 AND x.Company = v_actor.Company AND x.RefRecNo = p_head)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CostDiscount x
                            WHERE p_mode = 3 AND x.Company = v_actor.Company AND x.RefRecNo = p_head) THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        SELECT array_agg(p.RecNo ORDER BY d.Row, d.DRecNo), array_agg(0::numeric ORDER BY d.Row, d.DRecNo)
          INTO v_rows, v_shares
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head;
    ELSE
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head
                      AND coalesce((SELECT sum(p.SumTot) FROM Tbl_Clr_DetailPrice p
                                     WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0) = 0) THEN
            RAISE EXCEPTION 'برای همه اقلام قیمت گذاری واقعی انجام نشده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF p_mode = 3 AND p_total > (SELECT sum(p.SumTot) FROM Tbl_Clr_DetailDocument d
                                       JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
                                                                  AND p.IndexKind = 2
                                      WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head) THEN
            RAISE EXCEPTION 'مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد.' USING ERRCODE = 'check_violation';
        END IF;
        -- The rows that take a share: no freight (or discount) of their own.
        SELECT array_agg(p.RecNo ORDER BY d.Row, d.DRecNo),
               array_agg(CASE p_basis WHEN 1 THEN coalesce(d.Value, d.PriValue)
                                      WHEN 2 THEN CASE WHEN v_head.IndexDocument = 1168 THEN coalesce(p.SumTotValuta, 0)
                                                       ELSE coalesce(p.TotFactor, 0) END
                                      ELSE 1 END ORDER BY d.Row, d.DRecNo)
          INTO v_rows, v_weights
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_head
           AND CASE WHEN p_mode = 1 THEN coalesce(p.CostCarry, 0) = 0
                    ELSE coalesce(nullif(p.RialDiscount, 0), p.RialCentDiscount, 0) = 0 END;
        IF v_rows IS NULL THEN
            RAISE EXCEPTION '%', CASE WHEN p_mode = 1 THEN 'برای تمامی کالاها هزینه حمل وارد شده است.'
                                      ELSE 'برای تمامی کالاها تخفیف وارد شده است.' END USING ERRCODE = 'check_violation';
        END IF;
        v_shares := Clr.Fun_LargestRemainder(p_total, v_weights);
        IF v_shares IS NULL THEN
            RAISE EXCEPTION 'مقادیر مبنای تسهیم صحیح نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- Each row's share, then its value, tax and duty by the one rule, and what follows from the change; no
    -- posted row nor posted price is among them (above), so the rule of a part posted document's prices
    -- passes pricing's own spread.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    WITH s AS (SELECT u.RecNo, u.Share FROM unnest(v_rows, v_shares) AS u(RecNo, Share)),
    n AS (SELECT p.RecNo, p.SumTot AS OldSum,
                 Clr.Fun_PriceTotals(to_jsonb(p) || jsonb_build_object(lower(v_column), s.Share), v_actor.Company) AS T
            FROM s JOIN Tbl_Clr_DetailPrice p ON p.Company = v_actor.Company AND p.RecNo = s.RecNo)
    UPDATE Tbl_Clr_DetailPrice p
       SET CostCarryGeneric = CASE WHEN p_mode = 1 THEN nullif(s.Share, 0) ELSE p.CostCarryGeneric END,
           RialDiscountGeneric = CASE WHEN p_mode = 3 THEN nullif(s.Share, 0) ELSE p.RialDiscountGeneric END,
           SumTot = round((n.T ->> 'SumTot')::numeric, 3),
           Tot = round(coalesce(p.Tot, 0) + (n.T ->> 'SumTot')::numeric - coalesce(n.OldSum, 0), 3),
           RialTax = round((n.T ->> 'RialTax')::numeric, 3),
           RialToll = round((n.T ->> 'RialToll')::numeric, 3)
      FROM s, n
     WHERE p.Company = v_actor.Company AND p.RecNo = s.RecNo AND n.RecNo = s.RecNo;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    UPDATE Tbl_Clr_CardexObject c SET Tot = coalesce(p.Tot, 0)
      FROM Tbl_Clr_DetailPrice p
     WHERE p.Company = v_actor.Company AND p.RecNo = ANY (v_rows) AND c.Company = p.Company AND c.RefPrice = p.RecNo;
    UPDATE Tbl_Clr_TempExportation t SET TotActual = p.SumTot, RateActual = Clr.Fun_Rate(p.SumTot, coalesce(d.Value, d.PriValue))
      FROM Tbl_Clr_DetailPrice p
      JOIN Tbl_Clr_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo
     WHERE p.Company = v_actor.Company AND p.RecNo = ANY (v_rows)
       AND t.Company = p.Company AND t.UserID = v_actor.UserID AND t.DRecNo = p.RefRecNo;

    IF v_take THEN
        DELETE FROM Tbl_Clr_CostCarry x WHERE p_mode = 1 AND x.Company = v_actor.Company AND x.RefRecNo = p_head;
        DELETE FROM Tbl_Clr_CostDiscount x WHERE p_mode = 3 AND x.Company = v_actor.Company AND x.RefRecNo = p_head;
    ELSIF p_mode = 1 THEN
        INSERT INTO Tbl_Clr_CostCarry AS x (RecNo, Company, RefRecNo, Tot, IndexCost)
        VALUES (Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_CostCarry', 1), v_actor.Company, p_head, p_total, p_basis)
        ON CONFLICT (Company, RefRecNo) DO UPDATE SET Tot = EXCLUDED.Tot, IndexCost = EXCLUDED.IndexCost;
    ELSE
        INSERT INTO Tbl_Clr_CostDiscount AS x (RecNo, Company, RefRecNo, Tot, IndexCost)
        VALUES (Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_CostDiscount', 1), v_actor.Company, p_head, p_total, p_basis)
        ON CONFLICT (Company, RefRecNo) DO UPDATE SET Tot = EXCLUDED.Tot, IndexCost = EXCLUDED.IndexCost;
    END IF;
    RETURN v_shares;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_Apportion(integer, integer, integer, numeric, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_Apportion(integer, integer, integer, numeric, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_Apportion IS
    'Spreads or takes back a document-wide freight or discount over its actual prices, in one transaction. Called by TForm_Clr_CostCarryGeneric.';
