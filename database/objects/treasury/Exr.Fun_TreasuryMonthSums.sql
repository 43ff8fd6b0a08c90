-- Kept treasury movements summed as the month sums keep them (Exr.Tbl_TreasuryMonth), times p_sign.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryMonthSums(p_moves Exr.Tbl_TreasuryMove[], p_sign integer)
RETURNS SETOF Exr.Tbl_TreasuryMonthDelta
LANGUAGE sql IMMUTABLE AS $$
    SELECT m.Company, left(m.MoveDate, 7)::varchar(7), m.Grp, coalesce(m.ObjKind, 0)::smallint, coalesce(m.ObjId, 0),
           coalesce(m.Valuta, 0), coalesce(m.CashId, 0), coalesce(m.BankId, 0), m.ByAccounting,
           (m.Accounting IS DISTINCT FROM 0)::integer::smallint, sign(m.Side * m.Num)::smallint,
           sign(m.Side * m.Rial)::smallint, p_sign * sum(m.Side * m.Num), p_sign * sum(m.Side * m.Rial),
           p_sign * count(*)
      FROM unnest(p_moves) m
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
$$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMonthSums(Exr.Tbl_TreasuryMove[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMonthSums IS
    'Kept treasury movements summed by month and key. Called by Exr.SP_KeepTreasuryMoves, Exr.SP_RecomputeTreasuryMoves and Exr.Fun_TreasuryMovesStale.';
