-- The received cheques that may carry the no-action mark: those whose latest line is their receipt (207) or
-- their making ordinary (214) and gives a due date, with their flag. Needs the window's right (278) or the
-- mark's (256).
DROP FUNCTION IF EXISTS Exr.Fun_NoActionCheques(integer);
CREATE FUNCTION Exr.Fun_NoActionCheques(p_company integer)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user AND a.StateIndex IN (256, 278)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT c.AdvertRecNo, c.Series, c.Serial, c.Pos, c.PosDate, c.ReceiptDate, c.DueDate, c.Num,
           c.RateValuta, c.Rial, c.Valuta, c.LatestOperation, c.ReceiptOperation, c.LatestDes, c.NameArm,
           b.NameBank, c.DrawerPersona, c.DrawerCompany, d.CodeFormal, d.NameFormal, NULL::smallint, c.Holder,
           NULL::varchar, NULL::varchar, c.Box, x.NameCash, c.Stagnant
      FROM Exr.Fun_ReceivedCheques(p_company, 0) c
      LEFT JOIN View_Acc_ListFormal d ON d.Company = p_company AND d.RecNo = coalesce(c.DrawerPersona, c.DrawerCompany)
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = c.DRNBank
      LEFT JOIN Tbl_Acc_DefineCash x ON x.Company = p_company AND x.RecNo = c.Box
     WHERE c.Pos IN (207, 214) AND btrim(c.DueDate, ' /') <> ''
       -- Not a cheque whose latest line is on a bank account hidden from the user (handed to it).
       AND NOT Exr.Fun_LineOnHiddenAccount(p_company, c.AdvertRecNo)
     ORDER BY c.DueDate COLLATE "C", c.Serial, c.Series;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_NoActionCheques(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_NoActionCheques(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_NoActionCheques IS
    'The received cheques that may carry the no-action mark, with it. Called by the no-action window.';
