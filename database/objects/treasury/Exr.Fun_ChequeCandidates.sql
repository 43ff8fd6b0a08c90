-- The received cheques a step of kind p_kind may take in a document dated p_date (any date when null), the
-- lines of document p_recno (the one being edited, 0 for a new one) left out: the one rule of
-- Exr.Fun_ChequeStepFault, which the save holds again under each cheque's lock. p_party: for an outcome the
-- party the cheques were handed to, for a return the drawer (null: any). Needs the step's new or edit right;
-- the user and the cash boxes come from the session, and an outcome of a bank hand-over names a bank account
-- the user may use. The steps of received notes (238 to 245) list the notes.
DROP FUNCTION IF EXISTS Exr.Fun_ChequeCandidates(integer, integer, integer, varchar, integer);
CREATE FUNCTION Exr.Fun_ChequeCandidates(p_company integer, p_kind integer, p_party integer, p_date varchar,
                                         p_recno integer)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_boxes integer[];
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Exr.Tbl_DocumentKindRights r
                                     JOIN Tbl_Main_DefineAccessUser a
                                       ON a.StateIndex IN (r.NewRight, r.EditRight)
                                    WHERE r.IndexDocument = p_kind
                                      AND (p_kind BETWEEN 208 AND 219 OR p_kind BETWEEN 238 AND 245)
                                      AND a.Company = p_company AND a.UserID = v_user) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_user <> 0 AND p_kind IN (209, 210, 239, 240) AND p_party IS NOT NULL
       AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, p_party) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_boxes := Exr.Fun_CashierBoxes(p_company, v_user, p_date);
    RETURN QUERY
    SELECT c.AdvertRecNo, c.Series, c.Serial, c.Pos, c.PosDate, c.ReceiptDate, c.DueDate, c.Num,
           c.RateValuta, c.Rial, c.Valuta, c.LatestOperation, c.ReceiptOperation, c.LatestDes, c.NameArm,
           b.NameBank, c.DrawerPersona, c.DrawerCompany, d.CodeFormal, d.NameFormal,
           CASE WHEN c.Pos IN (208, 238) THEN c.PosKind END, c.Holder, o.CodeFormal, o.NameFormal, c.Box,
           x.NameCash, c.Stagnant
      FROM Exr.Fun_ReceivedCheques(p_company, coalesce(p_recno, 0), NULL,
                                   CASE WHEN p_kind BETWEEN 238 AND 245 THEN 237 ELSE 207 END) c
      LEFT JOIN View_Acc_ListFormal d ON d.Company = p_company AND d.RecNo = coalesce(c.DrawerPersona, c.DrawerCompany)
      LEFT JOIN View_Acc_ListFormal o ON o.Company = p_company AND o.RecNo = c.Holder
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = c.DRNBank
      LEFT JOIN Tbl_Acc_DefineCash x ON x.Company = p_company AND x.RecNo = c.Box
     WHERE Exr.Fun_ChequeStepFault(p_kind, p_party, p_date, v_boxes, c.Serial, c.Pos, c.PosDate,
                                   c.PosKind, c.Holder, c.Stagnant, c.ReceiptOperation, c.OrdinaryKind, c.Box,
                                   coalesce(c.DrawerPersona, c.DrawerCompany)) IS NULL
       -- Not a cheque whose latest line is on a bank account hidden from the user (handed to it).
       AND NOT Exr.Fun_LineOnHiddenAccount(p_company, c.AdvertRecNo)
     ORDER BY c.DueDate COLLATE "C", c.Serial, c.Series;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_ChequeCandidates(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_ChequeCandidates(integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_ChequeCandidates IS
    'The received cheques a step may take. Called by the step lists Exr.Fun_HandOverCheques, Exr.Fun_OutcomeCheques, Exr.Fun_GuaranteeCheques and Exr.Fun_ReturnCheques.';
