#pragma once

// The match records of a movie; each reads g_tag_argument.
void parse_lin_vg();
void parse_lin_pn();
void parse_lin_rs();
void parse_lin_mp();
void parse_lin_bn();
void parse_lin_pw();
void new_match();
