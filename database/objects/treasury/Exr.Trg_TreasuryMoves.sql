-- Keeps the treasury overview's movements (Exr.Tbl_TreasuryMove) for every writer, in the writing
-- transaction: each statement on the document lines, on their headers (the columns the movements read),
-- on the articles that book a line's cash side to a person, and on the cash boxes, bank accounts, persons
-- and currencies the movements take something from, has the movements of the lines it touched rewritten
-- (Exr.SP_KeepTreasuryMoves), with the keys of their instruments and letters before and after.
CREATE OR REPLACE FUNCTION Exr.Trg_TreasuryMoves()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows Exr.Typ_TreasuryMoveLine[] := '{}';
    r record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_exr_detaildocument' THEN
        IF TG_OP <> 'DELETE' THEN
            v_rows := v_rows || ARRAY(SELECT ROW(n.Company, n.DRecNo, n.Series, n.Serial, n.AggreementNumber)::Exr.Typ_TreasuryMoveLine
                                        FROM Moves_New n);
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_rows := v_rows || ARRAY(SELECT ROW(o.Company, o.DRecNo, o.Series, o.Serial, o.AggreementNumber)::Exr.Typ_TreasuryMoveLine
                                        FROM Moves_Old o);
        END IF;
    ELSIF TG_TABLE_NAME = 'tbl_exr_headdocument' THEN
        -- Each old header paired with its header as the statement left it, and that header's lines, each
        -- looked up by its key: linear, so the plan kept from the session's first (small) statement serves
        -- one of any size.
        v_rows := ARRAY(
            SELECT ROW(d.Company, d.DRecNo, d.Series, d.Serial, d.AggreementNumber)::Exr.Typ_TreasuryMoveLine
              FROM Moves_Old o
              JOIN LATERAL (SELECT h.* FROM Tbl_Exr_HeadDocument h
                             WHERE h.RecNo = o.RecNo OFFSET 0) n ON n.Company = o.Company
             CROSS JOIN LATERAL (SELECT d.Company, d.DRecNo, d.Series, d.Serial, d.AggreementNumber
                                   FROM Tbl_Exr_DetailDocument d
                                  WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo OFFSET 0) d
             WHERE (n.IndexDocument, n.DocumentDate, n.Accounting, n.IndexKind, n.IndexKind1, n.IndexNow,
                    n.RNAccountBank, n.RNAccountBank_Formal, n.RNCash, n.CodeCash, n.RNValuta, n.RNPersona,
                    n.RNCompany, n.Established, n.FiscalYear, n.DocumentNo, n.DayNo, n.IndexState)
                   IS DISTINCT FROM
                   (o.IndexDocument, o.DocumentDate, o.Accounting, o.IndexKind, o.IndexKind1, o.IndexNow,
                    o.RNAccountBank, o.RNAccountBank_Formal, o.RNCash, o.CodeCash, o.RNValuta, o.RNPersona,
                    o.RNCompany, o.Established, o.FiscalYear, o.DocumentNo, o.DayNo, o.IndexState));
    ELSE
        -- The articles: only the cash side's (operation 0) of bank, issued cheque and note lines, and only
        -- their line's own movements, read them.
        IF TG_OP <> 'DELETE' THEN
            v_rows := v_rows || ARRAY(SELECT ROW(n.Company, n.RefDRecNo, NULL, NULL, NULL)::Exr.Typ_TreasuryMoveLine
                                        FROM Moves_New n WHERE n.RefDRecNo IS NOT NULL AND n.Id_OperationConsts = 0);
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_rows := v_rows || ARRAY(SELECT ROW(o.Company, o.RefDRecNo, NULL, NULL, NULL)::Exr.Typ_TreasuryMoveLine
                                        FROM Moves_Old o WHERE o.RefDRecNo IS NOT NULL AND o.Id_OperationConsts = 0);
        END IF;
        v_rows := ARRAY(SELECT x FROM unnest(v_rows) x
                          JOIN LATERAL (SELECT * FROM Tbl_Exr_DetailDocument d WHERE d.DRecNo = x.DRecNo OFFSET 0) d
                              ON d.Company = x.Company
                          JOIN LATERAL (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                              ON h.Company = d.Company
                         WHERE h.IndexDocument IN (200, 203, 233));
    END IF;
    FOR r IN
        SELECT x.Company, array_agg(DISTINCT x.DRecNo) AS Lines,
               coalesce(array_agg(x.Series) FILTER (WHERE x.Serial IS NOT NULL), '{}') AS Series,
               coalesce(array_agg(x.Serial) FILTER (WHERE x.Serial IS NOT NULL), '{}') AS Serials,
               coalesce(array_agg(DISTINCT x.AggreementNumber) FILTER (WHERE x.AggreementNumber IS NOT NULL), '{}')
                   AS Agreements
          FROM unnest(v_rows) x
         GROUP BY x.Company
    LOOP
        PERFORM Exr.SP_KeepTreasuryMoves(r.Company, r.Lines, r.Series, r.Serials, r.Agreements);
    END LOOP;
    RETURN NULL;
END $$;

-- A cash box, bank account, person or currency change that the movements read: the lines that read it.
CREATE OR REPLACE FUNCTION Exr.Trg_TreasuryMovesMaster()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_codes varchar[] := '{}';
    v_lines integer[];
    v_new_recno integer;
    v_old_recno integer;
    v_old_rial boolean := false;
    v_before integer;
BEGIN
    IF TG_OP = 'DELETE' THEN
        v_row := OLD;
    ELSE
        v_row := NEW;
    END IF;
    IF TG_TABLE_NAME = 'tbl_acc_definecash' THEN
        IF TG_OP <> 'DELETE' THEN
            v_codes := v_codes || NEW.CodeCash::varchar;
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_codes := v_codes || OLD.CodeCash::varchar;
        END IF;
        v_lines := ARRAY(
            SELECT d.DRecNo FROM Tbl_Exr_HeadDocument h
              JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
             WHERE h.Company = v_row.Company AND h.CodeCash = ANY (v_codes));
    ELSIF TG_TABLE_NAME = 'tbl_acc_defineaccountbank' THEN
        v_lines := ARRAY(
            SELECT d.DRecNo FROM Tbl_Exr_HeadDocument h
              JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
             WHERE h.Company = v_row.Company AND h.RNAccountBank = v_row.RecNo);
    ELSIF TG_TABLE_NAME = 'tbl_acc_definepersona' THEN
        v_lines := ARRAY(
            SELECT DISTINCT a.RefDRecNo FROM Tbl_Exr_DetailAccounting a
             WHERE a.Company = v_row.Company AND a.RNPersona = v_row.RecNo AND a.RefDRecNo IS NOT NULL);
    ELSE
        -- A currency or the settings move lines only when the company's base currency is another one after
        -- the change than before it: then every line of the company, with its writers in flight waited for.
        -- (The currency's fields are read only for currencies: the system manager's row has none of them.)
        IF TG_TABLE_NAME = 'tbl_acc_definevaluta' THEN
            IF TG_OP <> 'DELETE' THEN
                v_new_recno := NEW.RecNo;
            END IF;
            IF TG_OP <> 'INSERT' THEN
                v_old_recno := OLD.RecNo;
                v_old_rial := OLD.CodeValuta = 1;
            END IF;
            v_before := coalesce(
                (SELECT m.BaseValuta FROM Main.Tbl_SystemManager m
                  WHERE m.Company = v_row.Company
                    AND (m.BaseValuta = v_old_recno
                         OR EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineValuta v
                                                           WHERE v.RecNo = m.BaseValuta OFFSET 0) v
                                     WHERE v.Company = m.Company
                                       AND v.RecNo IS DISTINCT FROM v_new_recno))
                  LIMIT 1),
                (SELECT min(x.RecNo) FROM (
                     SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                      WHERE v.Company = v_row.Company AND v.CodeValuta = 1 AND v.RecNo IS DISTINCT FROM v_new_recno
                     UNION ALL SELECT v_old_recno WHERE v_old_rial) x));
        ELSE
            IF TG_OP <> 'INSERT' THEN
                v_old_recno := OLD.BaseValuta;
            END IF;
            v_before := coalesce(
                (SELECT v.RecNo FROM (SELECT * FROM Tbl_Acc_DefineValuta v WHERE v.RecNo = v_old_recno OFFSET 0) v
                    WHERE v.Company = v_row.Company),
                (SELECT v.RecNo FROM Tbl_Acc_DefineValuta v WHERE v.Company = v_row.Company AND v.CodeValuta = 1
                  ORDER BY v.RecNo LIMIT 1));
        END IF;
        IF v_before IS DISTINCT FROM dbo.Fun_Acc_BaseValuta(v_row.Company) THEN
            PERFORM Exr.SP_RecomputeTreasuryMoves(v_row.Company);
        END IF;
        RETURN NULL;
    END IF;
    IF cardinality(v_lines) > 0 THEN
        PERFORM Exr.SP_KeepTreasuryMoves(v_row.Company, v_lines, '{}', '{}', '{}');
    END IF;
    RETURN NULL;
END $$;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes them.
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_Insert ON Tbl_Exr_DetailDocument;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_Update ON Tbl_Exr_DetailDocument;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_Delete ON Tbl_Exr_DetailDocument;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_Head ON Tbl_Exr_HeadDocument;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_ArticleInsert ON Tbl_Exr_DetailAccounting;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_ArticleUpdate ON Tbl_Exr_DetailAccounting;
DROP TRIGGER IF EXISTS Trg_Exr_TreasuryMoves_ArticleDelete ON Tbl_Exr_DetailAccounting;
CREATE TRIGGER Trg_Exr_TreasuryMoves_Insert AFTER INSERT ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS Moves_New FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_Update AFTER UPDATE ON Tbl_Exr_DetailDocument
    REFERENCING OLD TABLE AS Moves_Old NEW TABLE AS Moves_New FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_Delete AFTER DELETE ON Tbl_Exr_DetailDocument
    REFERENCING OLD TABLE AS Moves_Old FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_Head AFTER UPDATE ON Tbl_Exr_HeadDocument
    REFERENCING OLD TABLE AS Moves_Old FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_ArticleInsert AFTER INSERT ON Tbl_Exr_DetailAccounting
    REFERENCING NEW TABLE AS Moves_New FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_ArticleUpdate AFTER UPDATE ON Tbl_Exr_DetailAccounting
    REFERENCING OLD TABLE AS Moves_Old NEW TABLE AS Moves_New FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE TRIGGER Trg_Exr_TreasuryMoves_ArticleDelete AFTER DELETE ON Tbl_Exr_DetailAccounting
    REFERENCING OLD TABLE AS Moves_Old FOR EACH STATEMENT EXECUTE FUNCTION Exr.Trg_TreasuryMoves();
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_Cash
    AFTER INSERT OR DELETE OR UPDATE OF CodeCash, RecNo ON Tbl_Acc_DefineCash
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_Bank
    AFTER UPDATE OF RNValuta ON Tbl_Acc_DefineAccountBank
    FOR EACH ROW WHEN (OLD.RNValuta IS DISTINCT FROM NEW.RNValuta) EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_Persona
    AFTER UPDATE OF AsCash ON Tbl_Acc_DefinePersona
    FOR EACH ROW WHEN (OLD.AsCash IS DISTINCT FROM NEW.AsCash) EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_BaseValuta
    AFTER UPDATE OF BaseValuta ON Main.Tbl_SystemManager
    FOR EACH ROW WHEN (OLD.BaseValuta IS DISTINCT FROM NEW.BaseValuta) EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();
-- A company's settings made or removed with a base currency named.
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_Settings
    AFTER INSERT OR DELETE ON Main.Tbl_SystemManager
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();
CREATE OR REPLACE TRIGGER Trg_Exr_TreasuryMoves_Valuta
    AFTER INSERT OR DELETE OR UPDATE OF CodeValuta, RecNo ON Tbl_Acc_DefineValuta
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_TreasuryMovesMaster();

-- Movements of the lines written before the triggers, or while an older text of them or of the movements'
-- rules (Exr.Fun_TreasuryMovesOfLines, installed before this file) was in place.
SELECT Exr.SP_RecomputeTreasuryMoves(NULL);

COMMENT ON FUNCTION Exr.Trg_TreasuryMoves IS
    'Has the kept treasury movements of the document lines a statement touched rewritten (Exr.SP_KeepTreasuryMoves).';
COMMENT ON FUNCTION Exr.Trg_TreasuryMovesMaster IS
    'Has the kept treasury movements of the lines that read a changed cash box, bank account, person or currency rewritten.';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Insert ON Tbl_Exr_DetailDocument IS
    'Adds the movements of new treasury lines (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Update ON Tbl_Exr_DetailDocument IS
    'Rewrites the movements of changed treasury lines (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Delete ON Tbl_Exr_DetailDocument IS
    'Takes the movements of deleted treasury lines out (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Head ON Tbl_Exr_HeadDocument IS
    'Rewrites the movements of documents whose kind, date, state, box, account or party changed (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_ArticleInsert ON Tbl_Exr_DetailAccounting IS
    'Rewrites the movements of lines whose articles were added (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_ArticleUpdate ON Tbl_Exr_DetailAccounting IS
    'Rewrites the movements of lines whose articles changed (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_ArticleDelete ON Tbl_Exr_DetailAccounting IS
    'Rewrites the movements of lines whose articles were deleted (Exr.Trg_TreasuryMoves).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Cash ON Tbl_Acc_DefineCash IS
    'Rewrites the movements of the documents naming a cash box by its code (Exr.Trg_TreasuryMovesMaster).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Bank ON Tbl_Acc_DefineAccountBank IS
    'Rewrites the movements of the documents of a bank account whose currency changed (Exr.Trg_TreasuryMovesMaster).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Persona ON Tbl_Acc_DefinePersona IS
    'Rewrites the movements of the lines booked to a person who now stands or no longer stands for the cash (Exr.Trg_TreasuryMovesMaster).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_BaseValuta ON Main.Tbl_SystemManager IS
    'Rewrites every treasury movement of a company whose base currency changed (Exr.Trg_TreasuryMovesMaster).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Settings ON Main.Tbl_SystemManager IS
    'Rewrites every treasury movement of a company whose settings row, naming a base currency, was added or deleted (Exr.Trg_TreasuryMovesMaster).';
COMMENT ON TRIGGER Trg_Exr_TreasuryMoves_Valuta ON Tbl_Acc_DefineValuta IS
    'Rewrites every treasury movement of a company whose currencies changed (Exr.Trg_TreasuryMovesMaster).';
