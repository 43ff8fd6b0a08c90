-- Every received cheque of a company as its lines stand, the lines of one document (p_recno, the one being
-- saved) left out; p_serial limits it to one serial. A cheque is known by series and serial among the lines
-- of the received-cheque kinds (207 to 215, 218, 219); its latest line is the last of them in key order (each
-- step continues the latest line, so this is the end of its chain), and the kind of that line is its position.
--   receipt: the 207 line (drawer, currency, amounts, account and operation, bank and branch);
--   AdvertRecNo, Pos, PosDate, PosKind, Holder, LatestOperation, LatestDes, Stagnant: the latest line, its
--     kind (the position), date and sub-kind, the party of its document, its operation, description and
--     no-action flag;
--   Box: the cash box of the latest line that put the cheque in one (its receipt or a return, 210, 211, 213,
--     219);
--   OrdinaryKind: 0 commercial, 1 non-commercial, null for a guarantee cheque not made ordinary (214);
--   DueDate: the latest due date its lines give ("    /  /  " when none).
-- p_receipt 237: received notes instead, along their own kinds (237 to 245, each a cheque kind + 30; a note
-- is ordinary by operation 19, a guarantee by 20). Pos gives the instrument's own kinds.
DROP FUNCTION IF EXISTS Exr.Fun_ReceivedCheques(integer, integer, bigint);
CREATE FUNCTION Exr.Fun_ReceivedCheques(p_company integer, p_recno integer, p_serial bigint DEFAULT NULL,
                                                   p_receipt integer DEFAULT 207)
RETURNS TABLE (Series varchar, Serial bigint, ReceiptDRecNo integer, ReceiptDate varchar, ReceiptOperation integer,
               ReceiptMoein integer, DrawerPersona integer, DrawerCompany integer, DrawerGroup integer,
               Valuta integer, Num numeric, RateValuta numeric, Rial numeric, NameArm varchar, DRNBank integer,
               AdvertRecNo integer, Pos integer, PosDate varchar, PosKind smallint, Holder integer,
               LatestOperation integer, LatestDes varchar, Stagnant smallint, Box integer, OrdinaryKind smallint,
               DueDate varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH l AS (
        SELECT d.Series, d.Serial, d.DRecNo, d.Id_OperationConsts, d.RNMoein, d.Num, d.RateValuta, d.Rial,
               d.NameArm, d.DRNBank, d.Des, d.Stagnant, d.Date, h.IndexDocument, h.IndexKind, h.DocumentDate,
               coalesce(h.RNPersona, d.DRNPersona) AS Persona, coalesce(h.RNCompany, d.DRNCompany) AS PartyCompany,
               coalesce(h.RNAccountBank_Formal, d.DRNBankAccount) AS PartyBank, h.RNGroupFormal,
               coalesce(h.RNCash, d.DRNCash,
                        (SELECT c.RecNo FROM Tbl_Acc_DefineCash c
                          WHERE c.Company = h.Company AND c.CodeCash = h.CodeCash)) AS Box,
               coalesce(d.DRNValuta, h.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)) AS Valuta
          FROM Tbl_Exr_DetailDocument d
          JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.RefRecNo <> coalesce(p_recno, 0) AND d.Serial IS NOT NULL
           AND (p_serial IS NULL OR d.Serial = p_serial)
           AND h.IndexDocument - (p_receipt - 207) IN (207, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219)),
    receipt AS (
        SELECT DISTINCT ON (l.Series, l.Serial) l.* FROM l WHERE l.IndexDocument = p_receipt
         ORDER BY l.Series, l.Serial, l.DRecNo),
    latest AS (
        SELECT DISTINCT ON (l.Series, l.Serial) l.* FROM l ORDER BY l.Series, l.Serial, l.DRecNo DESC),
    box AS (
        SELECT DISTINCT ON (l.Series, l.Serial) l.Series, l.Serial, l.Box FROM l
         WHERE l.IndexDocument - (p_receipt - 207) IN (207, 210, 211, 213, 219)
         ORDER BY l.Series, l.Serial, l.DRecNo DESC),
    ordinary AS (
        SELECT DISTINCT ON (l.Series, l.Serial) l.Series, l.Serial, l.IndexKind FROM l WHERE l.IndexDocument = p_receipt + 7
         ORDER BY l.Series, l.Serial, l.DRecNo DESC),
    due AS (
        SELECT DISTINCT ON (l.Series, l.Serial) l.Series, l.Serial, l.Date FROM l
         WHERE btrim(coalesce(l.Date, ''), ' /') <> ''
         ORDER BY l.Series, l.Serial, l.DRecNo DESC)
    SELECT r.Series, r.Serial, r.DRecNo, r.DocumentDate, r.Id_OperationConsts, r.RNMoein, r.Persona,
           r.PartyCompany, r.RNGroupFormal, r.Valuta, r.Num, r.RateValuta, r.Rial, r.NameArm, r.DRNBank,
           t.DRecNo, t.IndexDocument, t.DocumentDate, t.IndexKind, coalesce(t.Persona, t.PartyCompany, t.PartyBank),
           t.Id_OperationConsts, t.Des, t.Stagnant, b.Box,
           CASE r.Id_OperationConsts WHEN 9 THEN 0 WHEN 10 THEN 1 WHEN 19 THEN 0 WHEN 11 THEN o.IndexKind
                                     WHEN 20 THEN o.IndexKind END::smallint,
           coalesce(u.Date, '    /  /  ')
      FROM receipt r
      JOIN latest t ON t.Series = r.Series AND t.Serial = r.Serial
      LEFT JOIN box b ON b.Series = r.Series AND b.Serial = r.Serial
      LEFT JOIN ordinary o ON o.Series = r.Series AND o.Serial = r.Serial
      LEFT JOIN due u ON u.Series = r.Series AND u.Serial = r.Serial
$$;
REVOKE ALL ON FUNCTION Exr.Fun_ReceivedCheques(integer, integer, bigint, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_ReceivedCheques IS
    'Each received cheque of a company with its receipt, latest line and position, one document left out. Called by Exr.Fun_ChequeCandidates, Exr.SP_HoldChequeSteps and Exr.Fun_NoActionCheques.';
