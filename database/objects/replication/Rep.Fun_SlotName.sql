-- The names replication gives the engine's objects, the same on both servers: one slot on the sending
-- server and one subscription on the receiving server per (company, publication, sending server,
-- receiving server).
CREATE OR REPLACE FUNCTION Rep.Fun_SlotName(p_company integer, p_publisher integer, p_sender integer,
                                            p_receiver integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT format('tv_c%s_p%s_s%s_r%s', p_company, p_publisher, p_sender, p_receiver)
$$;
COMMENT ON FUNCTION Rep.Fun_SlotName IS
    'The name of the slot and of the subscription of one receiver of a publication. Called by the replication functions.';
