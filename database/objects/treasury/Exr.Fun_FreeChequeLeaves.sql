-- The leaves a cheque issue dated p_date may take on bank account p_account: of a book of that account
-- received on or before the date, not voided, and issued by no document but p_recno (the one being edited,
-- 0 for a new one). Needs the issue's new or edit right and a bank account the user may use. The save holds
-- the same rule again under each leaf's lock.
CREATE OR REPLACE FUNCTION Exr.Fun_FreeChequeLeaves(p_company integer, p_account integer, p_date varchar,
                                                    p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user AND a.StateIndex IN (236, 237)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, p_account) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT l.DRecNo, b.Series, l.Serial, 0, b.DateCash, b.DateCash, NULL::varchar, NULL::numeric, NULL::numeric,
           NULL::numeric, a.RNValuta, NULL::integer, NULL::integer, NULL::varchar, NULL::varchar, f.NameFormal,
           NULL::integer, NULL::integer, NULL::varchar, NULL::varchar, NULL::smallint, b.RNAccountBank,
           f.CodeFormal, f.NameFormal, NULL::integer, NULL::varchar, 0::smallint
      FROM Tbl_Exr_DefineCheque b
      JOIN Tbl_Exr_DetailCheque l ON l.Company = b.Company AND l.RefRecNo = b.RecNo
      LEFT JOIN Tbl_Acc_DefineAccountBank a ON a.Company = b.Company AND a.RecNo = b.RNAccountBank
      LEFT JOIN View_Acc_ListFormal f ON f.Company = b.Company AND f.RecNo = b.RNAccountBank AND f.StateFormal = 7
     WHERE b.Company = p_company AND b.RNAccountBank = p_account AND l.Invalidate = 0
       AND (p_date IS NULL OR b.DateCash COLLATE "C" <= p_date COLLATE "C")
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                         JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE d.Company = b.Company AND d.Series = b.Series AND d.Serial = l.Serial
                          AND h.IndexDocument = 203 AND h.RecNo <> coalesce(p_recno, 0))
     ORDER BY b.Series, l.Serial;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_FreeChequeLeaves(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_FreeChequeLeaves(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_FreeChequeLeaves IS
    'The cheque leaves an issue may take. Called by the cheque issue window and Exr.SP_HoldPaidCheques.';
