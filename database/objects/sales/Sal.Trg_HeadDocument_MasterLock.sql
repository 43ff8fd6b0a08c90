-- Whoever writes a sale document's header or rows holds the master rows they name FOR KEY SHARE until the
-- transaction ends, as a foreign key would: the header's form, the customer, its group membership and group,
-- the sale centre, method and delivery site (of the header and of each row), and each goods or service row's
-- group memberships and groups. A delete, or a change of the code or key, of such a row locks it first and
-- only then asks its use check (Sal.Fun_FormUse, Sal.Fun_CustomerUse, Sal.Fun_MasterUse, Sal.Fun_GroupIssued),
-- so it either waits for the document and sees it, or goes first and the document's save
-- (Sal.SP_SaveDocument) finds the row gone. Rows that do not exist are not looked for here: the save refuses
-- them, other writers are trusted.
-- One statement per kind over the statement's new rows, in key order. An update that names no other master
-- row than before locks nothing again, as a foreign key checks only a changed key.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_MasterLock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    -- The old rows are read only by an update, the one statement that has them. A new row names what it
    -- did before when an old row of its key named the same: asked by a set difference, which no plan makes
    -- grow with the square of the rows (the plan is kept from the session's first, small, statement).
    IF TG_OP = 'UPDATE' THEN
        IF TG_TABLE_NAME = 'tbl_headdocument' THEN
            IF NOT EXISTS (
                   SELECT n.Company, n.RecNo, n.RefForm, n.RefCustomer, n.RefGroupCustomer, n.RefSaleCenter,
                          n.RefSaleMethod, n.RefDeliverySite
                     FROM new_rows n
                   EXCEPT
                   SELECT o.Company, o.RecNo, o.RefForm, o.RefCustomer, o.RefGroupCustomer, o.RefSaleCenter,
                          o.RefSaleMethod, o.RefDeliverySite
                     FROM old_rows o) THEN
                RETURN NULL;
            END IF;
        ELSIF NOT EXISTS (
                  SELECT n.Company, n.DRecNo, n.KindOfService, n.RNObject, n.DRefSaleCenter, n.DRefSaleMethod,
                         n.DRefDeliverySite
                    FROM new_rows n
                  EXCEPT
                  SELECT o.Company, o.DRecNo, o.KindOfService, o.RNObject, o.DRefSaleCenter, o.DRefSaleMethod,
                         o.DRefDeliverySite
                    FROM old_rows o) THEN
            RETURN NULL;
        END IF;
    END IF;
    IF TG_TABLE_NAME = 'tbl_headdocument' THEN
        PERFORM 1 FROM Sal.Tbl_DefineForm f
         WHERE (f.Company, f.RecNo) IN (SELECT n.Company, n.RefForm FROM new_rows n)
         ORDER BY f.Company, f.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineCustomer c
         WHERE (c.Company, c.RecNo) IN (SELECT n.Company, n.RefCustomer FROM new_rows n)
         ORDER BY c.Company, c.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_GroupCustomerDetail m
         WHERE (m.Company, m.RefGroup, m.RefCustomer) IN (SELECT n.Company, n.RefGroupCustomer, n.RefCustomer
                                                             FROM new_rows n)
         ORDER BY m.Company, m.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_GroupCustomer g
         WHERE (g.Company, g.RecNo) IN (SELECT n.Company, n.RefGroupCustomer FROM new_rows n)
         ORDER BY g.Company, g.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineSaleCenter c
         WHERE (c.Company, c.RecNo) IN (SELECT n.Company, n.RefSaleCenter FROM new_rows n)
         ORDER BY c.Company, c.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineSaleMethod m
         WHERE (m.Company, m.RecNo) IN (SELECT n.Company, n.RefSaleMethod FROM new_rows n)
         ORDER BY m.Company, m.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineDeliverySite s
         WHERE (s.Company, s.RecNo) IN (SELECT n.Company, n.RefDeliverySite FROM new_rows n)
         ORDER BY s.Company, s.RecNo FOR KEY SHARE;
    ELSE
        PERFORM 1 FROM Sal.Tbl_GroupObjectDetail m
         WHERE (m.Company, m.RefObject) IN (SELECT n.Company, n.RNObject FROM new_rows n
                                             WHERE coalesce(n.KindOfService, 1) = 1)
         ORDER BY m.Company, m.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_GroupObject g
         WHERE (g.Company, g.RecNo) IN (SELECT m.Company, m.RefGroup FROM Sal.Tbl_GroupObjectDetail m
                                         WHERE (m.Company, m.RefObject) IN (SELECT n.Company, n.RNObject FROM new_rows n
                                                                             WHERE coalesce(n.KindOfService, 1) = 1))
         ORDER BY g.Company, g.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_GroupServiceDetail m
         WHERE (m.Company, m.RefService) IN (SELECT n.Company, n.RNObject FROM new_rows n WHERE n.KindOfService = 2)
         ORDER BY m.Company, m.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_GroupService g
         WHERE (g.Company, g.RecNo) IN (SELECT m.Company, m.RefGroup FROM Sal.Tbl_GroupServiceDetail m
                                         WHERE (m.Company, m.RefService) IN (SELECT n.Company, n.RNObject FROM new_rows n
                                                                              WHERE n.KindOfService = 2))
         ORDER BY g.Company, g.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineSaleCenter c
         WHERE (c.Company, c.RecNo) IN (SELECT n.Company, n.DRefSaleCenter FROM new_rows n)
         ORDER BY c.Company, c.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineSaleMethod m
         WHERE (m.Company, m.RecNo) IN (SELECT n.Company, n.DRefSaleMethod FROM new_rows n)
         ORDER BY m.Company, m.RecNo FOR KEY SHARE;
        PERFORM 1 FROM Sal.Tbl_DefineDeliverySite s
         WHERE (s.Company, s.RecNo) IN (SELECT n.Company, n.DRefDeliverySite FROM new_rows n)
         ORDER BY s.Company, s.RecNo FOR KEY SHARE;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_MasterLock() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_MasterLock_Insert AFTER INSERT ON Sal.Tbl_HeadDocument
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_HeadDocument_MasterLock();
CREATE OR REPLACE TRIGGER Trg_HeadDocument_MasterLock_Update AFTER UPDATE ON Sal.Tbl_HeadDocument
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_HeadDocument_MasterLock();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_MasterLock_Insert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_HeadDocument_MasterLock();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_MasterLock_Update AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_HeadDocument_MasterLock();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_MasterLock IS
    'Locks FOR KEY SHARE the master rows sale document headers and rows name, for every writer. Trigger function of the MasterLock triggers on Sal.Tbl_HeadDocument and Sal.Tbl_DetailDocument.';
COMMENT ON TRIGGER Trg_HeadDocument_MasterLock_Insert ON Sal.Tbl_HeadDocument IS
    'The form, customer, its group, sale centre, method and site a new header names stay until the writer commits (Sal.Trg_HeadDocument_MasterLock).';
COMMENT ON TRIGGER Trg_HeadDocument_MasterLock_Update ON Sal.Tbl_HeadDocument IS
    'The form, customer, its group, sale centre, method and site a changed header names stay until the writer commits (Sal.Trg_HeadDocument_MasterLock).';
COMMENT ON TRIGGER Trg_DetailDocument_MasterLock_Insert ON Sal.Tbl_DetailDocument IS
    'The item groups, sale centre, method and site new rows name stay until the writer commits (Sal.Trg_HeadDocument_MasterLock).';
COMMENT ON TRIGGER Trg_DetailDocument_MasterLock_Update ON Sal.Tbl_DetailDocument IS
    'The item groups, sale centre, method and site changed rows name stay until the writer commits (Sal.Trg_HeadDocument_MasterLock).';
