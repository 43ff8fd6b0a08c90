-- Why a group of a sales tree, or one member of it, may no longer change: the message when a member is on an
-- issued invoice (a sale document of an invoice form, IndexSpecial above 1, or one posted to accounting),
-- null when none is. Goods and service groups count the goods rows of their items; customer groups the documents that
-- name both the group and the member customer. Runs as its owner so that every document of the company
-- counts, whatever the caller may read; it answers only for the session's company. With p_lock (the rules
-- triggers) the group's row, and the member's rows, are locked first (FOR UPDATE, which waits for the
-- writers of sale documents that hold them FOR KEY SHARE: Sal.Trg_HeadDocument_MasterLock), so a document
-- being issued at the same moment is seen here, or waits for the change: the check and the change are one
-- step. With p_posted_only only documents posted to accounting count: a group's ledger accounts are what its
-- invoices' vouchers take, so they change until the first voucher, and an unposted invoice's voucher then
-- takes the new ones.
CREATE OR REPLACE FUNCTION Sal.Fun_GroupIssued(p_kind text, p_company integer, p_group integer,
                                               p_member integer DEFAULT NULL, p_lock boolean DEFAULT false,
                                               p_posted_only boolean DEFAULT false)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_posted boolean;
    v_group_table text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_lock THEN
        v_group_table := CASE p_kind WHEN 'Object' THEN 'tbl_groupobject' WHEN 'Service' THEN 'tbl_groupservice'
                                     ELSE 'tbl_groupcustomer' END;
        -- Only a fresh snapshot after the wait sees that document.
        PERFORM Main.SP_RequireReadCommitted(v_group_table);
        EXECUTE format('SELECT 1 FROM Sal.%I WHERE Company = $1 AND RecNo = $2 FOR UPDATE', v_group_table)
           USING p_company, p_group;
        IF p_member IS NOT NULL THEN
            EXECUTE format('SELECT 1 FROM Sal.%I WHERE Company = $1 AND RefGroup = $2 AND %I = $3 ORDER BY RecNo FOR UPDATE',
                           CASE p_kind WHEN 'Object' THEN 'tbl_groupobjectdetail' WHEN 'Service' THEN 'tbl_groupservicedetail'
                                       ELSE 'tbl_groupcustomerdetail' END,
                           CASE p_kind WHEN 'Object' THEN 'refobject' WHEN 'Service' THEN 'refservice'
                                       ELSE 'refcustomer' END)
               USING p_company, p_group, p_member;
        END IF;
    END IF;
    IF p_kind = 'Object' THEN
        SELECT bool_or(coalesce(h.AdvertNo, 0) <> 0) INTO v_posted
          FROM Sal.Tbl_GroupObjectDetail m
          JOIN Sal.Tbl_DetailDocument d
            ON d.Company = m.Company AND d.RNObject = m.RefObject AND coalesce(d.KindOfService, 1) = 1
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
         WHERE m.Company = p_company AND m.RefGroup = p_group AND (p_member IS NULL OR m.RefObject = p_member)
           AND (coalesce(h.AdvertNo, 0) <> 0 OR (NOT p_posted_only AND coalesce(f.IndexSpecial, 1) > 1));
    ELSIF p_kind = 'Customer' THEN
        SELECT bool_or(coalesce(h.AdvertNo, 0) <> 0) INTO v_posted
          FROM Sal.Tbl_GroupCustomerDetail m
          JOIN Sal.Tbl_HeadDocument h
            ON h.Company = m.Company AND h.RefCustomer = m.RefCustomer AND h.RefGroupCustomer = m.RefGroup
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
         WHERE m.Company = p_company AND m.RefGroup = p_group AND (p_member IS NULL OR m.RefCustomer = p_member)
           AND (coalesce(h.AdvertNo, 0) <> 0 OR (NOT p_posted_only AND coalesce(f.IndexSpecial, 1) > 1));
    ELSIF p_kind = 'Service' THEN
        SELECT bool_or(coalesce(h.AdvertNo, 0) <> 0) INTO v_posted
          FROM Sal.Tbl_GroupServiceDetail m
          JOIN Sal.Tbl_DetailDocument d
            ON d.Company = m.Company AND d.RNObject = m.RefService AND d.KindOfService = 2
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
         WHERE m.Company = p_company AND m.RefGroup = p_group AND (p_member IS NULL OR m.RefService = p_member)
           AND (coalesce(h.AdvertNo, 0) <> 0 OR (NOT p_posted_only AND coalesce(f.IndexSpecial, 1) > 1));
    ELSE
        RAISE EXCEPTION 'unknown group tree %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN CASE WHEN v_posted THEN 'به دلیل صدور سند حسابداری امکان تغییر وجود ندارد.'
                WHEN NOT v_posted THEN 'به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد.' END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_GroupIssued(text, integer, integer, integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_GroupIssued(text, integer, integer, integer, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_GroupIssued(text, integer, integer, integer, boolean, boolean) IS
    'The message that keeps a sales group or member used on an issued invoice, null when none. Called by the group tree rules triggers, Sal.SP_CopyGroupMoein and the group windows.';
