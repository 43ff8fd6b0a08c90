-- A customer's figures for receipts, in rials: Debt, what the settleable documents still owe; Claims, the
-- unallocated part of the customer's receipt rows (a row's rials, none for kinds 5 and 8, less what it
-- settled, less the rials of a kind 8 row), with p_group those of the group's receipts and the group's share
-- of those of receipts without a group; OpeningDebt and OpeningClaims, the opening debt and receivable of
-- the customer's latest credit entry that carries them (CreditRecNo), less the settlements of the opening
-- debt and the kind 6 rows (of p_group's receipts).
-- Unrounded and never clipped: the save holds Claims and OpeningClaims at zero or above. Only the receipt
-- functions call it, as its owner.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptBalances(p_company integer, p_customer integer, p_group integer DEFAULT NULL,
                                                   OUT Debt numeric, OUT Claims numeric, OUT OpeningDebt numeric,
                                                   OUT OpeningClaims numeric, OUT CreditRecNo integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_debtor numeric;
    v_creditor numeric;
BEGIN
    SELECT coalesce(sum(d.SumTot - d.Settled), 0) INTO Debt FROM Sal.Fun_ReceiptDebts(p_company, p_customer) d;
    -- With p_group, a row of a receipt without a group counts for the share of what it settled that went to
    -- the group's goods, each settled invoice split by the amounts of its lines.
    SELECT coalesce(sum(CASE WHEN coalesce(p_group, 0) = 0 OR coalesce(x.RefGroup, 0) = p_group
                             THEN x.Amount - x.Settled
                             WHEN coalesce(x.RefGroup, 0) = 0 AND x.Settled <> 0
                             THEN (x.Amount - x.Settled) * x.GroupSettled / x.Settled
                             ELSE 0 END), 0)
      INTO Claims
      FROM (SELECT h.RefGroup,
                   CASE WHEN r.IndexKind IN (5, 8) THEN 0 ELSE r.Num * r.Rate END
                   - CASE WHEN r.IndexKind = 8 THEN r.Num * r.Rate ELSE 0 END AS Amount,
                   coalesce(s.Settled, 0) AS Settled, coalesce(s.GroupSettled, 0) AS GroupSettled
              FROM Sal.Tbl_HeadRecieveInfo h
              JOIN Sal.Tbl_RecieveInfo r ON r.Company = h.Company AND r.RefRecNo = h.RecNo
              LEFT JOIN LATERAL (
                   SELECT sum(a.Num) AS Settled,
                          sum(a.Num * coalesce((
                              SELECT sum(d.Qty * d.Rate) FILTER (WHERE g.RefGroup = p_group)
                                     / nullif(sum(d.Qty * d.Rate), 0)
                                FROM Sal.Tbl_DetailDocument d
                                LEFT JOIN Sal.Tbl_GroupObjectDetail g
                                       ON g.Company = d.Company AND g.RefObject = d.RNObject
                               WHERE d.Company = a.Company AND d.RefRecNo = a.RefSalDoc), 0)) AS GroupSettled
                     FROM Sal.Tbl_ReceiptAndRefined a
                    WHERE a.Company = r.Company AND a.RefRecieve = r.RecNo) s ON true
             WHERE h.Company = p_company AND h.RefCustomer = p_customer
               AND (coalesce(p_group, 0) = 0 OR coalesce(h.RefGroup, 0) IN (0, p_group))) x;
    SELECT c.RecNo, c.Debtor, c.Creditor INTO CreditRecNo, v_debtor, v_creditor
      FROM Sal.Tbl_CreditCustomer c
     WHERE c.Company = p_company AND c.RefCustomer = p_customer AND (c.Debtor <> 0 OR c.Creditor <> 0)
     ORDER BY c.Date COLLATE "C" DESC, c.RecNo DESC LIMIT 1;
    OpeningDebt := coalesce(v_debtor, 0) - coalesce((SELECT sum(s.Num) FROM Sal.Tbl_ReceiptAndRefined s
                                                      WHERE s.Company = p_company AND s.RefCustomer = p_customer
                                                        AND s.TaypeIndex = 2), 0);
    OpeningClaims := coalesce(v_creditor, 0) - coalesce((
        SELECT sum(r.Num * r.Rate)
          FROM Sal.Tbl_HeadRecieveInfo h
          JOIN Sal.Tbl_RecieveInfo r ON r.Company = h.Company AND r.RefRecNo = h.RecNo
         WHERE h.Company = p_company AND h.RefCustomer = p_customer AND r.IndexKind = 6
           AND (coalesce(p_group, 0) = 0 OR coalesce(h.RefGroup, 0) = p_group)), 0);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptBalances(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ReceiptBalances IS
    'A customer''s open debt, unallocated receipts and opening balances left, in rials. Called by Sal.SP_SaveRecieveInfo, Sal.SP_DeleteRecieveInfo and Sal.Fun_ReceiptSummary.';
